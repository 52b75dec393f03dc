// What ORVEK.PKG_ERRO.MENSAGEM_ERRO makes of a raw error text.
#include "hostdb/packages/FramePackages.h"

#include <QHash>
#include <QRegularExpression>

namespace hostdb {

namespace {

// Built on the first call and not changed afterwards, so the iterators and references taken from
// it stay valid.
const QHash<int, QString>& messages() {
    static const QHash<int, QString> table = {
        {1, QStringLiteral("Registro duplicado: já existe um registro com esta chave.")},
        {54, QStringLiteral("Registro bloqueado por outro usuário. Tente novamente em instantes.")},
        {1017, QStringLiteral("Usuário ou senha inválidos.")},
        {1400, QStringLiteral("Campo obrigatório não preenchido.")},
        {1403, QStringLiteral("Nenhum registro encontrado.")},
        {1407, QStringLiteral("Campo obrigatório não preenchido.")},
        {1422, QStringLiteral("A consulta retornou mais de um registro.")},
        {1438, QStringLiteral("Valor maior que a precisão permitida para o campo.")},
        {1476, QStringLiteral("Divisão por zero.")},
        {1722, QStringLiteral("Número inválido.")},
        {2291, QStringLiteral("Registro relacionado não encontrado.")},
        {2292, QStringLiteral("O registro não pode ser excluído: existem registros dependentes.")},
        {12899, QStringLiteral("Valor maior que o tamanho do campo.")},
    };
    return table;
}

}  // namespace

QString translateErrorMessage(const QString& text) {
    static const QRegularExpression oracle(QStringLiteral("ORA-(\\d{5}):\\s*"));
    // Takes the first code in the text, so the call stack codes after it do not matter:
    // 'ORA-01403: no data found' gives 1403. A text without a code, or with one the table lacks,
    // comes back unchanged.
    const auto m = oracle.match(text);
    if (!m.hasMatch()) return text;
    const int code = m.captured(1).toInt();
    if (code >= 20000 && code <= 20999) {
        // The application's own message, without the call stack lines that follow it.
        QString own = text.mid(m.capturedEnd());
        const qsizetype next = own.indexOf(QRegularExpression(QStringLiteral("\\s*ORA-\\d{5}")));
        if (next >= 0) own.truncate(next);
        return own.trimmed();
    }
    const auto found = messages().constFind(code);
    if (found == messages().constEnd()) return text;
    if (code == 1400 || code == 1407) {
        // "cannot insert NULL into ("SCHEMA"."TABLE"."COLUMN")": name the column.
        static const QRegularExpression column(QStringLiteral("\\.\"([^\"]+)\"\\)"));
        // The closing parenthesis in the pattern picks the last of the three quoted names. If the
        // text has no such list, the general message from the table is used.
        const auto c = column.match(text);
        if (c.hasMatch()) {
            return QStringLiteral("Campo obrigatório não preenchido: %1.").arg(c.captured(1));
        }
    }
    return *found;
}

}  // namespace hostdb
