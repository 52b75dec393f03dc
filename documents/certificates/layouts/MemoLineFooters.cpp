/*
 * Wraps footer functions that take a form and a report into callbacks for MemoLinePrint, either
 * one fixed block or one of two picked by company parameters.
 */
#include "documents/certificates/layouts/MemoLineFooters.h"

namespace documents {

MemoLinePrint::Footer Rodape(GuideFooterBlock bloco) {
    return [bloco](MemoLinePrint& p) { bloco(p.Form(), p.Relatorio()); };
}

MemoLinePrint::Footer RodapeGuiaOuLacre(GuideFooterBlock rodapeDaGuia) {
    // The parameters are read inside the callback, so each call decides anew; with 1 and 1, for
    // example, the guide's own block prints.
    return [rodapeDaGuia](MemoLinePrint& p) {
        THostQuery parametros(p.Form().Q_Verifica_Imprime_Dados());
        const bool lacre =
            parametros.FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO")).AsInteger() == 1 &&
            parametros.FieldByName(QStringLiteral("SOMA_FRETE_NOTA")).AsInteger() == 0;
        if (lacre) {
            ImprimeRodapeGuiaLacre(p.Form(), p.Relatorio());
        } else {
            rodapeDaGuia(p.Form(), p.Relatorio());
        }
    };
}

}  // namespace documents
