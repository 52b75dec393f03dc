/*
 * Sets up and prints four fixed-form documents. An entry function creates a CompactPrint, runs the
 * product check, fills a CompactPlan with lines and columns, and calls Run, which prints the items
 * and calls the layout's footer at the end of a page. The footers write at absolute positions
 * counted from F, the plan's linhaRodape. The weight, quantity and temperature columns of a footer
 * repeat the item columns of its plan, so a change to one needs the same change to the other.
 */
#include "documents/certificates/CompactLayouts.h"

#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/CompactPrint.h"
#include "frame/routines/Rotinas.h"

namespace documents {

using orvek::certificates::TF_CertificadoInspecao;

namespace {

QString Campo(const CompactPrint& p, const char* nome) {
    return p.Relatorio().FieldByName(QString::fromLatin1(nome)).AsString();
}

QString Rodoviario(const CompactPrint& p) {
    return QStringLiteral("RODOVIARIO - ") + Campo(p, "PLACA_VEICULO");
}

void ImprimeHoraLacre(CompactPrint& p, int linha, int coluna) {
    const double hora = HoraLacre(p.Form());
    // Zero stands for no seal time, and the place then stays blank instead of showing "00:00:00".
    if (hora != 0) p.Printer().ImpF(linha, coluna, FormataHora(hora), comp17);
}

// Day, month and year are separate prints because the gaps between their columns differ by layout.
// They use the normal font, while the other footer texts use comp17.
void ImprimeData(CompactPrint& p, int linha, int colDia, int colMes, int colAno,
                 platform::core::TDateTime data) {
    p.Printer().ImpF(linha, colDia, Dia(data), normal);
    p.Printer().ImpF(linha, colMes, NomeDoMes(data), normal);
    p.Printer().ImpF(linha, colAno, AnoDoisDigitos(data), normal);
}

// The sanitary certificate's footer; the places of the number columns follow the items'.
void RodapeCertificadoCrestvale(CompactPrint& p, int deslocamento) {
    TF_CertificadoInspecao& form = p.Form();
    TRDprint& rd = p.Printer();
    const THostQuery& rel = p.Relatorio();
    const int f = p.F();
    const bool comestivel = p.Edible();

    rd.ImpF(f, 22, TextoNotas(form, rel), comp17);
    rd.ImpF(f, 55, Text(form.edSerie()), comp17);
    // The offset is -4 for edible shipments, which puts weight, quantity and temperature at 72, 92
    // and 109 instead of 76, 96 and 113, under the item columns shifted by the same amount.
    rd.ImpF(f, 76 + deslocamento, FormataPeso(p.PageWeight()), comp17);
    rd.ImpF(f, 96 + deslocamento, FormataQuantidadeTresCasas(p.PageQuantity()), comp17);
    rd.ImpF(f, 113 + deslocamento, Temperatura(form), comp17);
    // Only edible shipments get the left-hand transport block; the seal time and the right-hand
    // column below it print for both kinds.
    if (comestivel) {
        rd.ImpF(f + 2, 33,
                TextoDesdobramento(form, form.edtPontoEmbarque(), rel,
                                   QStringLiteral("PONTO_EMBARQUE")),
                comp17);
        rd.ImpF(f + 3, 33, TextoDesdobramento(form, form.edtMarca(), rel, QStringLiteral("MARCA")),
                comp17);
        rd.ImpF(f + 4, 33, TextoEstabelecimentoOrigem(form, rel), comp17);
        rd.ImpF(f + 5, 33, Rodoviario(p), comp17);
    }
    ImprimeHoraLacre(p, f + 6, 33);
    rd.ImpF(f + 6, 89, Campo(p, "NUMERO_LACRE"), comp17);
    rd.ImpF(f + 2, 89,
            TextoDesdobramento(form, form.edtRemetente(), rel, QStringLiteral("REMETENTE")),
            comp17);
    // The consignee starts from the first report row, so it stays the same on later pages, whereas
    // the fields around it are read from the row the query stands on.
    rd.ImpF(f + 3, 89, TextoConsignatario(form, p.FirstRow().consignatario), comp17);
    rd.ImpF(f + 4, 89,
            TextoDesdobramento(form, form.edtEmbarcador(), rel, QStringLiteral("EMBARCADOR")),
            comp17);
    rd.ImpF(f + 5, 89, TextoDestino(form, rel), comp17);
    const platform::core::TDateTime hoje = platform::core::Date();
    // The two kinds differ below the parties as well: copies and the company's city print only for
    // edible shipments, and the date has its own columns for each kind.
    if (comestivel) {
        rd.ImpF(f + 8, 71, Vias(form), comp17);
        THostQuery empresa(form.Q_Empresa());
        // The comma is part of the 30 characters. Starting at column 62, the padded city ends at
        // column 91, clear of the day at 94.
        rd.ImpF(
            f + 10, 62,
            frame::CompletaEsquerda(
                empresa.FieldByName(QStringLiteral("CIDADE")).AsString() + QLatin1Char(','), 30),
            comp17);
        ImprimeData(p, f + 10, 94, 107, 130, hoje);
    } else {
        ImprimeData(p, f + 10, 75, 103, 121, hoje);
    }
}

// Prints the same data as the edible certificate, one or two columns away in places, but whatever
// the kind of shipment and without the city.
void RodapeGuiaCrestvale(CompactPrint& p) {
    TF_CertificadoInspecao& form = p.Form();
    TRDprint& rd = p.Printer();
    const THostQuery& rel = p.Relatorio();
    const int f = p.F();

    rd.ImpF(f, 20, TextoNotas(form, rel), comp17);
    rd.ImpF(f, 53, Text(form.edSerie()), comp17);
    rd.ImpF(f, 77, FormataPeso(p.PageWeight()), comp17);
    rd.ImpF(f, 97, FormataQuantidadeTresCasas(p.PageQuantity()), comp17);
    rd.ImpF(f, 114, Temperatura(form), comp17);
    rd.ImpF(
        f + 2, 34,
        TextoDesdobramento(form, form.edtPontoEmbarque(), rel, QStringLiteral("PONTO_EMBARQUE")),
        comp17);
    rd.ImpF(f + 3, 34, TextoDesdobramento(form, form.edtMarca(), rel, QStringLiteral("MARCA")),
            comp17);
    rd.ImpF(f + 4, 34, TextoEstabelecimentoOrigem(form, rel), comp17);
    rd.ImpF(f + 5, 34, Rodoviario(p), comp17);
    ImprimeHoraLacre(p, f + 6, 34);
    rd.ImpF(f + 6, 90, Campo(p, "NUMERO_LACRE"), comp17);
    rd.ImpF(f + 2, 90,
            TextoDesdobramento(form, form.edtRemetente(), rel, QStringLiteral("REMETENTE")),
            comp17);
    rd.ImpF(f + 3, 90, TextoConsignatario(form, p.FirstRow().consignatario), comp17);
    rd.ImpF(f + 4, 90,
            TextoDesdobramento(form, form.edtEmbarcador(), rel, QStringLiteral("EMBARCADOR")),
            comp17);
    rd.ImpF(f + 5, 90, TextoDestino(form, rel), comp17);
    rd.ImpF(f + 8, 70, Vias(form), comp17);
    ImprimeData(p, f + 10, 95, 108, 131, platform::core::Date());
}

// The places of the Tonderim and Ravelo footers, which follow one set of rules.
struct FooterPlaces {
    // The fields are filled by position in the tables below, so a field added or moved here must
    // be added or moved in both tables. The line noted beside a field is fixed in the footer code;
    // only the date's line is itself a table value.
    int notas, serie, peso, quantidade, temperatura;  // line F
    int pontoEmbarque;                                // F+1
    int marca;                                        // F+2
    int estabelecimento;                              // F+3
    int rodoviario;                                   // F+4
    int horaLacre, numeroLacre;                       // F+5
    int remetente;                                    // F+1
    int consignatario;                                // F+2
    int embarcador;                                   // F+3
    int destino;                                      // F+4
    int vias;                                         // F+6
    int linhaData;                                    // offset from F
    int dia, mes, ano;
};

constexpr FooterPlaces kTonderim{20, 54, 78, 95, 111, 25, 24, 28, 25,  29,
                                 93, 93, 94, 93, 92,  61, 8,  95, 105, 134};
constexpr FooterPlaces kRavelo{25, 55, 75, 95, 120, 25, 23, 32, 25, 32,
                               87, 87, 89, 88, 84,  64, 9,  87, 95, 132};

void RodapeCertificadoPrimeiraLinha(CompactPrint& p, const FooterPlaces& c,
                                    int larguraConsignatario) {
    // Sender, shipper and date come from the first-row values, which CompactPrint fills only when
    // the plan sets primeiraLinhaCompleta. A layout using this footer without that flag would
    // print empty parties and a zero date.
    TF_CertificadoInspecao& form = p.Form();
    TRDprint& rd = p.Printer();
    const THostQuery& rel = p.Relatorio();
    const int f = p.F();

    rd.ImpF(f, c.notas, TextoNotas(form, rel), comp17);
    rd.ImpF(f, c.serie, Text(form.edSerie()), comp17);
    rd.ImpF(f, c.peso, FormataPeso(p.PageWeight()), comp17);
    rd.ImpF(f, c.quantidade, FormataQuantidadeTresCasas(p.PageQuantity()), comp17);
    rd.ImpF(f, c.temperatura, Temperatura(form), comp17);
    rd.ImpF(
        f + 1, c.pontoEmbarque,
        TextoDesdobramento(form, form.edtPontoEmbarque(), rel, QStringLiteral("PONTO_EMBARQUE")),
        comp17);
    rd.ImpF(f + 2, c.marca, TextoDesdobramento(form, form.edtMarca(), rel, QStringLiteral("MARCA")),
            comp17);
    rd.ImpF(f + 3, c.estabelecimento, TextoEstabelecimentoOrigem(form, rel), comp17);
    rd.ImpF(f + 4, c.rodoviario, Rodoviario(p), comp17);
    ImprimeHoraLacre(p, f + 5, c.horaLacre);
    rd.ImpF(f + 5, c.numeroLacre, Campo(p, "NUMERO_LACRE"), comp17);
    const bool desdobramento = form.CheckBox2().Checked();
    rd.ImpF(f + 1, c.remetente, desdobramento ? Text(form.edtRemetente()) : p.FirstRow().remetente,
            comp17);
    QString consignatario = TextoConsignatario(form, p.FirstRow().consignatario);
    // A width of 0 leaves the consignee whole, as for Tonderim.
    if (larguraConsignatario > 0) consignatario = consignatario.left(larguraConsignatario);
    rd.ImpF(f + 2, c.consignatario, consignatario, comp17);
    rd.ImpF(f + 3, c.embarcador,
            desdobramento ? Text(form.edtEmbarcador()) : p.FirstRow().embarcador, comp17);
    rd.ImpF(f + 4, c.destino, TextoDestino(form, rel), comp17);
    // The copies place stays blank for zero, unlike in the two Crestvale footers, which do not
    // test the value.
    if (form.edVias().Value() > 0) rd.ImpF(f + 6, c.vias, Vias(form), comp17);
    const platform::core::TDateTime data = p.FirstRow().dataEmissao;
    rd.ImpF(f + c.linhaData, c.dia, Dia(data), normal);
    rd.ImpF(f + c.linhaData, c.mes, NomeDoMes(data), normal);
    rd.ImpF(f + c.linhaData, c.ano, AnoDoisDigitos(data), normal);
}

}  // namespace

void ImpressaoCertificadoSanitarioCrestvale(TF_CertificadoInspecao& form) {
    // Declared before the print and captured by reference, because the product check that decides
    // the value needs the print to exist first. The footer runs later and sees the final value.
    int deslocamento = 0;
    CompactPrint print(
        form, [&deslocamento](CompactPrint& p) { RodapeCertificadoCrestvale(p, deslocamento); });
    const bool comestivel = print.CheckProducts();
    deslocamento = comestivel ? -4 : 0;
    CompactPlan plan;
    plan.primeiraLinha = comestivel ? 15 : 12;
    plan.linhasItens = comestivel ? 10 : 12;
    plan.linhaRodape = plan.primeiraLinha + plan.linhasItens + (comestivel ? 0 : 1);
    plan.colunaDescricao = 4;
    plan.colunaPeso = 76 + deslocamento;
    plan.colunaQuantidade = 96 + deslocamento;
    plan.colunaNatureza = 113 + deslocamento;
    plan.colunaContinua = 124;
    plan.larguraObservacao = 132;
    plan.colunaObservacao = 4;
    print.Run(plan);
}

void ImpressaoGuiaTransitoCrestvale(TF_CertificadoInspecao& form) {
    CompactPrint print(form, RodapeGuiaCrestvale);
    // The result is not used here, since the plan is the same for edible and other shipments.
    print.CheckProducts();
    CompactPlan plan;
    plan.primeiraLinha = 15;
    plan.linhasItens = 10;
    plan.linhaRodape = 26;
    plan.colunaDescricao = 5;
    plan.colunaPeso = 77;
    plan.colunaQuantidade = 97;
    plan.colunaNatureza = 114;
    plan.colunaContinua = 125;
    plan.larguraObservacao = 132;
    plan.colunaObservacao = 5;
    print.Run(plan);
}

void ImpressaoCertificadoSanitarioTonderim(TF_CertificadoInspecao& form) {
    CompactPrint print(form,
                       [](CompactPrint& p) { RodapeCertificadoPrimeiraLinha(p, kTonderim, 0); });
    print.CheckProducts();
    CompactPlan plan;
    plan.primeiraLinha = 14;
    plan.linhasItens = 10;
    plan.linhaRodape = 24;
    plan.colunaDescricao = 5;
    plan.colunaPeso = 78;
    plan.colunaQuantidade = 95;
    plan.colunaNatureza = 111;
    plan.colunaContinua = 125;
    // Without this blank, the last word of one observation source would run into the first word of
    // the next.
    plan.separadorObservacao = QStringLiteral(" ");
    plan.larguraObservacao = 132;
    plan.colunaObservacao = 5;
    // Needed by the footer, which prints the first row's sender, shipper and issue date.
    plan.primeiraLinhaCompleta = true;
    print.Run(plan);
}

void ImpressaoCertificadoSanitarioRavelo(TF_CertificadoInspecao& form) {
    CompactPrint print(form,
                       [](CompactPrint& p) { RodapeCertificadoPrimeiraLinha(p, kRavelo, 34); });
    print.CheckProducts();
    CompactPlan plan;
    plan.primeiraLinha = 12;
    plan.linhasItens = 11;
    plan.linhaRodape = 24;
    plan.colunaDescricao = 7;
    plan.colunaPeso = 75;
    plan.colunaQuantidade = 95;
    plan.colunaNatureza = 120;
    plan.colunaContinua = 125;
    plan.separadorObservacao = QStringLiteral(" ");
    // Starting at column 7, 130 characters end at column 136, the same right edge as 132 from
    // column 5 in the Tonderim layout.
    plan.larguraObservacao = 130;
    plan.colunaObservacao = 7;
    plan.primeiraLinhaCompleta = true;
    // Must stay equal to the 34 given to the footer above: this one cuts the stored first-row
    // consignee, that one the printed text.
    plan.larguraConsignatario = 34;
    print.Run(plan);
}

}  // namespace documents
