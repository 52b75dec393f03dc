/*
 * Builds each SQL text piece by piece, with an optional comment spliced in after its keyword, then
 * binds the values and runs it on a local query. The check reads one value back and aborts the
 * print when the order has no products; the marking sends a whole block to the database and reads
 * nothing back. Neither keeps state between calls.
 */
#include "documents/certificates/large/LargeStatements.h"

#include "frame/datamodule/LibraryQuery.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

namespace documents {

namespace {

// "SELECT " and the comment with its blank, or "SELECT " alone.
QString Keyword(const char* keyword, const char* comentario) {
    QString text = QLatin1String(keyword) + QLatin1Char(' ');
    if (*comentario != '\0') text += QLatin1String(comentario) + QLatin1Char(' ');
    return text;
}

}  // namespace

bool ConsultaComestivel(qint64 pedido, const char* comentario) {
    frame::LibraryQuery query;
    // NVL turns a missing flag into 0, so a product without one counts as not edible. DISTINCT
    // folds items with equal flags into one row.
    query.SQL().Add(Keyword("SELECT", comentario) +
                    QStringLiteral("DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "));
    query.SQL().Add(QStringLiteral("  FROM ORVEK_MAT.NOTA_SAIDA NOTA "));
    query.SQL().Add(QStringLiteral("     , ORVEK_VEN.ITEM_SAIDA_PRODUTO ITEM "));
    query.SQL().Add(QStringLiteral("     , ORVEK_VEN.PRODUTO PROD"));
    query.SQL().Add(
        QStringLiteral(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"));
    query.SQL().Add(QStringLiteral("   AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO "));
    query.SQL().Add(QStringLiteral("   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO"));
    query.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetAsInteger(pedido);
    query.Open();
    if (query.IsEmpty()) {
        platform::ui::MessageDlg(QStringLiteral("Não há produtos para imprimir!"),
                                 platform::ui::MsgDlgType::mtError, platform::ui::mbOK);
        // Abort leaves the function here, so the row read below exists.
        platform::ui::Abort();
    }
    query.First();
    return query.FieldByName(QStringLiteral("COMESTIVEL")).AsInteger() == 1;
}

void MarcaLotesDoItem(qint64 pedido, qint64 produto, const QString& tipoDocumento,
                      int numeroDocumento, const char* comentarioCursor,
                      const char* comentarioUpdate) {
    frame::LibraryQuery query;
    query.SQL().Add(QStringLiteral("BEGIN"));
    // The cursor selects the batches and the loop updates them one by one by their key. When
    // nothing matches, the loop body does not run and the block still succeeds, so an order
    // without batches raises no error.
    query.SQL().Add(QStringLiteral("FOR REG IN (") + Keyword("SELECT", comentarioCursor) +
                    QStringLiteral("LE.ID_LOTE_ENTRADA"));
    query.SQL().Add(QStringLiteral("              FROM ORVEK_FIS.EMPRESA E,"));
    query.SQL().Add(QStringLiteral("                   ORVEK_VEN.PEDIDO P,"));
    query.SQL().Add(QStringLiteral("                   ORVEK_VEN.ITEM_PEDIDO IP,"));
    query.SQL().Add(QStringLiteral("                   ORVEK_VEN.ITEM_PEDIDO_LOTE IPL,"));
    query.SQL().Add(QStringLiteral("                   ORVEK_PCP.LOTE_ENTRADA LE"));
    query.SQL().Add(QStringLiteral("             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"));
    query.SQL().Add(
        QStringLiteral("               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"));
    query.SQL().Add(QStringLiteral(
        "               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO"));
    query.SQL().Add(
        QStringLiteral("               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE"));
    // The comparison is made on text: a numeric 123 becomes "123" and does not match a code stored
    // as "0123".
    query.SQL().Add(QStringLiteral("               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF"));
    query.SQL().Add(QStringLiteral("               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    query.SQL().Add(
        QStringLiteral("               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)"));
    query.SQL().Add(QStringLiteral(" LOOP"));
    query.SQL().Add(QStringLiteral("   ") + Keyword("UPDATE", comentarioUpdate) +
                    QStringLiteral("ORVEK_PCP.LOTE_ENTRADA"));
    query.SQL().Add(QStringLiteral("      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,"));
    query.SQL().Add(QStringLiteral("          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO"));
    // Inside the block this statement needs its own semicolon, as do END LOOP and END.
    query.SQL().Add(QStringLiteral("    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;"));
    query.SQL().Add(QStringLiteral(" END LOOP;"));
    query.SQL().Add(QStringLiteral("END;"));
    // Values are bound by name, so these names must stay equal to the placeholders in the text
    // above.
    query.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetAsInteger(pedido);
    query.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO")).SetAsInteger(produto);
    query.ParamByName(QStringLiteral("TIPO_DOCUMENTO")).SetAsString(tipoDocumento);
    query.ParamByName(QStringLiteral("NUMERO_DOCUMENTO")).SetAsInteger(numeroDocumento);
    query.ExecSQL();
}

}  // namespace documents
