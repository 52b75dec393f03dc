/*
 * Turns the choices of the search boxes into date ranges and SQL fragments for the order list. For
 * a field search, CondicaoCampo followed by CondicaoOperador on the text from TextoComparado forms
 * one condition, and MarcadorCampo names the place in the list statement where it belongs. The box
 * items and the switches are tied by index alone, so an item moved in a list needs its case moved
 * too.
 */
#include "orders/digitacao/DigitacaoPedidoBusca.h"

#include "frame/global/SqlText.h"

#include <QStringList>

namespace orders::digitacao {

const QStringList& ItensPeriodo() {
    static const QStringList itens{QStringLiteral("Hoje"),
                                   QStringLiteral("Ontem"),
                                   QStringLiteral("Esta Semana"),
                                   QStringLiteral("Semana Passada"),
                                   QStringLiteral("Este Mês"),
                                   QStringLiteral("Mês Passado"),
                                   QStringLiteral("Periodo Personalizado")};
    return itens;
}

const QStringList& ItensCampo() {
    static const QStringList itens{
        QStringLiteral("Número Pedido"),    QStringLiteral("Categoria"),
        QStringLiteral("Romaneio"),         QStringLiteral("Cliente"),
        QStringLiteral("CNPJ/CPF Cliente"), QStringLiteral("Equipe de Venda"),
        QStringLiteral("Região de Venda")};
    return itens;
}

const QStringList& ItensOperador() {
    static const QStringList itens{
        QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
        QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
    return itens;
}

std::pair<QDate, QDate> PeriodoDoIndice(int indice, const QDate& hoje, const QDate& data,
                                        const QDate& dataFinal) {
    // Weeks start on Monday.
    const QDate segunda = hoje.addDays(1 - hoje.dayOfWeek());
    const QDate primeiroDoMes(hoje.year(), hoje.month(), 1);
    switch (indice) {
        case 0:
            return {hoje, hoje};
        case 1:
            return {hoje.addDays(-1), hoje.addDays(-1)};
        case 2:
            return {segunda, hoje};
        case 3:
            // For a Wednesday the 15th, segunda is the 13th, so this week runs from 13 to 15 and
            // last week from 6 to 12.
            return {segunda.addDays(-7), segunda.addDays(-1)};
        case 4:
            return {primeiroDoMes, hoje};
        case 5:
            // Going back from the first of the month gives the right last day for a month of any
            // length, and crosses from January into December.
            return {primeiroDoMes.addMonths(-1), primeiroDoMes.addDays(-1)};
        default:
            return {data, dataFinal};
    }
}

// Order number and romaneio carry a table alias because their markers sit inside the union
// branches. The other names are bare because they filter the outer list, where those aliases are
// out of scope.
QString CondicaoCampo(int campo) {
    switch (campo) {
        case cbNumeroPedido:
            return QStringLiteral(" AND PEDIDO.NUMERO_PEDIDO ");
        case cbCategoria:
            return QStringLiteral(" AND SEQUENCIAL_CATEGORIA_PEDIDO");
        case cbRomaneio:
            return QStringLiteral(" AND ROMANEIO.SEQUENCIAL_ROMANEIO");
        case cbCliente:
            return QStringLiteral(" AND CODIGO_CLIENTE");
        case cbCnpjCpfCliente:
            return QStringLiteral(" AND CGC_CLIENTE ");
        case cbEquipeVenda:
            return QStringLiteral(" AND CODIGO_EQUIPE_VENDA");
        case cbRegiaoVenda:
            return QStringLiteral(" AND SEQUENCIAL_REGIAO_VENDA");
        default:
            return {};
    }
}

QString MarcadorCampo(int campo) {
    switch (campo) {
        case cbNumeroPedido:
            return QStringLiteral("/*FILTRO_PEDIDO*/");
        case cbRomaneio:
            return QStringLiteral("/*FILTRO_ROMANEIO*/");
        case cbCategoria:
        case cbCliente:
        case cbCnpjCpfCliente:
        case cbEquipeVenda:
        case cbRegiaoVenda:
            return QStringLiteral("/*FILTRO*/");
        default:
            return {};
    }
}

QString TextoComparado(int campo, const QString& texto) {
    const QString aparado = texto.trimmed();
    // Digits are kept wherever they stand, so "Equipe 12" becomes "12"; a text without digits
    // becomes empty.
    if (campo != cbEquipeVenda) return aparado;
    QString digitos;
    for (const QChar c : aparado)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digitos += c;
    return digitos;
}

QString CondicaoOperador(const QString& operador, const QString& texto) {
    const QString percent = QStringLiteral("%");
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral(" LIKE ") + frame::SqlLiteral(percent + texto + percent);
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral(" LIKE ") + frame::SqlLiteral(texto + percent);
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral(" LIKE ") + frame::SqlLiteral(percent + texto);
    // The operator goes into the SQL as it stands, so it must be one of the comparison signs of
    // ItensOperador.
    return operador + QLatin1Char(' ') + frame::SqlLiteral(texto);
}

QString FiltroSituacoes(const SituacoesMarcadas& marcadas) {
    // These words must match the SITUACAO_PED texts of SqlMainTable letter for letter, accents
    // included.
    static const char* const textos[] = {" 'Incompleto' ",   " 'Pendente' ", " 'Expedido' ",
                                         " 'Em Expedição' ", " 'Aprovado' ", " 'Cancelado' ",
                                         " 'Faturado' ",     " 'Reprovado' "};
    QString lista;
    int marcadasCount = 0;
    for (size_t i = 0; i < marcadas.size(); ++i) {
        if (!marcadas[i]) continue;
        if (marcadasCount++ > 0) lista += QLatin1Char(',');
        lista += QString::fromUtf8(textos[i]);
    }
    // With all eight ticked the condition is dropped, which also keeps rows whose SITUACAO_PED is
    // null. Boxes 1 and 4 alone give a list of 'Pendente' and 'Aprovado'.
    if (marcadasCount == 0 || marcadasCount == 8) return {};
    return QStringLiteral(" AND (SITUACAO_PED IN ( ") + lista + QStringLiteral(" ) ) ");
}

}  // namespace orders::digitacao
