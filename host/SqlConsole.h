#pragma once

#include <QSqlDatabase>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QSqlQueryModel;
class QTableView;

namespace host {

// A small SQL window on the host's connection: a statement box and a result grid. What a person
// types runs with that user's own rights, as in any SQL client.
class SqlConsole : public QWidget {
    Q_OBJECT
  public:
    explicit SqlConsole(QSqlDatabase database, QWidget* parent = nullptr);

    // Runs the text of the statement box; shows rows, the count of rows changed or the error.
    void execute();
    QString statusText() const;
    QSqlQueryModel* model() const { return model_; }
    QPlainTextEdit* editor() const { return editor_; }
    QTableView* grid() const { return grid_; }

  private:
    QSqlDatabase database_;
    QPlainTextEdit* editor_;
    QTableView* grid_;
    QSqlQueryModel* model_;
    QLabel* status_;
};

// The statement as the database takes it: a trailing ";" ends a statement in a SQL window but
// belongs to a PL/SQL block.
QString statementToRun(const QString& typed);

}  // namespace host
