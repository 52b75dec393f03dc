#include "host/SqlConsole.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSplitter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace host {

QString statementToRun(const QString& typed) {
    QString text = typed.trimmed();
    static const QRegularExpression block(QStringLiteral("^(BEGIN|DECLARE)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (block.match(text).hasMatch()) return text;
    while (text.endsWith(QLatin1Char(';'))) text.chop(1);
    return text.trimmed();
}

SqlConsole::SqlConsole(QSqlDatabase database, QWidget* parent)
    : QWidget(parent, Qt::Window),
      database_(std::move(database)),
      editor_(new QPlainTextEdit(this)),
      grid_(new QTableView(this)),
      model_(new QSqlQueryModel(this)),
      status_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Console SQL"));
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor_->setPlaceholderText(
        QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM ORVEK_FIS.EMPRESA"));
    grid_->setModel(model_);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setAlternatingRowColors(true);

    auto* run = new QPushButton(QStringLiteral("&Executar"), this);
    run->setToolTip(QStringLiteral("Executa o comando (Ctrl+Enter)"));
    connect(run, &QPushButton::clicked, this, &SqlConsole::execute);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(shortcut, &QShortcut::activated, this, &SqlConsole::execute);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(editor_);
    splitter->addWidget(grid_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(run);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
    resize(800, 520);
}

void SqlConsole::execute() {
    const QString statement = statementToRun(editor_->toPlainText());
    if (statement.isEmpty()) return;
    QSqlQuery query(database_);
    if (!query.exec(statement)) {
        model_->clear();
        status_->setText(query.lastError().text());
        return;
    }
    if (query.isSelect()) {
        model_->setQuery(std::move(query));
        while (model_->canFetchMore()) model_->fetchMore();
        // Each column as wide as its title and its values, none cut.
        grid_->resizeColumnsToContents();
        status_->setText(QStringLiteral("%1 linha(s).").arg(model_->rowCount()));
    } else {
        model_->clear();
        status_->setText(
            query.numRowsAffected() > 0
                ? QStringLiteral("%1 linha(s) afetada(s).").arg(query.numRowsAffected())
                : QStringLiteral("Comando executado."));
    }
}

QString SqlConsole::statusText() const {
    return status_->text();
}

}  // namespace host
