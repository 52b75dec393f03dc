/*
 * Prints a footer from a table of cells and fills the date texts those cells refer to. TextosData
 * must run before ImprimeGrade, since a text still empty is skipped.
 */
#include "documents/certificates/FooterGrid.h"

#include "documents/certificates/CertificateTexts.h"

namespace documents {

void ImprimeGrade(LayoutWriter& writer, std::span<const FooterCell> grade,
                  const FooterTexts& textos) {
    for (const FooterCell& celula : grade) {
        // The cell holds a pointer to a member, so one grid works with any FooterTexts. A text
        // made of spaces is not empty and is printed.
        const QString& texto = textos.*celula.texto;
        if (!texto.isEmpty()) writer.At(celula.linha, celula.coluna, texto, celula.fonte);
    }
}

void TextosData(FooterTexts& textos, platform::core::TDateTime data, FormaAno ano) {
    textos.dia = Dia(data);
    textos.mes = NomeDoMes(data);
    textos.ano = ano == FormaAno::DoisDigitos ? AnoDoisDigitos(data) : AnoQuatroDigitos(data);
}

}  // namespace documents
