/*
 * Prints one document page by page from the form, its report query and a layout table. Run picks
 * the edible or non-edible sheet first, because the other methods read sheet_ and the counters it
 * sets. Item rows, observation lines and filler all advance the shared line L_ until the item area
 * is full; a break prints the footer, opens a page and clears the page sums. Sender, shipper,
 * consignee and issue date are kept from the first row, while the footer reads its other report
 * fields from the current row.
 */
#include "documents/certificates/large/LargePrint.h"

#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/FormRoutines.h"
#include "documents/certificates/large/LargeStatements.h"
#include "frame/routines/Rotinas.h"
#include "platform/core/Text.h"

namespace documents {

using platform::core::Trim;

namespace {

// An observation of up to this many lines is kept for the bottom of the item area.
constexpr int kLinhasReservaveis = 8;

}  // namespace

// Form and layout are held by reference, so both must outlive this object.
LargePrint::LargePrint(orvek::certificates::TF_CertificadoInspecao& form, const LargeLayout& layout)
    : form_(form), layout_(layout), writer_(form.RDprint1()), relatorio_(form.Q_RelatorioFrig()) {}

void LargePrint::Run() {
    using Momento = Geometria::Momento;
    const std::optional<Geometria>& geometria = layout_.geometria;
    // Set before the query, the page size stays set even if the query aborts; set after it, an
    // abort leaves the printer untouched.
    if (geometria && geometria->momento == Momento::AntesDaConsulta) EscreveGeometria();
    const qint64 pedido = relatorio_.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsInteger();
    const bool comestivel = ConsultaComestivel(pedido, layout_.comentarioConsulta);
    if (geometria && geometria->momento == Momento::DepoisDaConsulta) EscreveGeometria();

    sheet_ = comestivel ? &layout_.comestivel : &layout_.naoComestivel;
    T_ = sheet_->primeiraLinha;
    K_ = sheet_->capacidade;
    L_ = T_;
    // n_ counts rows over the whole report, while L_ restarts on each page.
    n_ = 0;
    b_ = 0;
    E_ = T_;
    pesoPagina_ = 0;
    quantidadePagina_ = 0;

    relatorio_.First();
    ValoresCabecalho();
    observacao_ = Observacao();
    const bool nadaReservado = observacao_.isEmpty();
    Reserva(observacao_);
    if (layout_.marcacao == MarcacaoLotes::UmaVez) MarcaLotes();

    while (!relatorio_.Eof()) {
        ++n_;
        if (layout_.marcacao == MarcacaoLotes::PorLinha) MarcaLotes();
        if (n_ + b_ > K_ && L_ - T_ == K_) QuebraPagina(Rodape::QuebraItens);
        ImprimeItem();
        relatorio_.Next();
        ++L_;
        VerificaDiversos(form_, relatorio_);
        // Right after the rows that fill the lines above the reservation, on the first page.
        if (n_ == K_ - b_ && b_ >= 1) {
            for (int i = 0; i < b_; ++i) ImprimeLinhaObservacao();
        }
    }

    // Equality means the rows ended exactly at the reservation: the observation is already out or,
    // with nothing reserved, the page is just full. Otherwise the text is taken again from the
    // last row, so a longer report repeats it on its last page.
    if (n_ != K_ - b_) {
        observacao_ = Observacao();
        // An observation only the last row's order has gets the lines it needs, so that the
        // closing loop prints it at the bottom of the last page and ends.
        if (nadaReservado && !observacao_.isEmpty()) Reserva(observacao_);
    }

    const QString preenchimento =
        frame::RepeteCaractere(QLatin1Char('x'), layout_.larguraObservacao);
    while (!(observacao_.isEmpty() && L_ - T_ >= K_)) {
        if (L_ - T_ >= K_) {
            QuebraPagina(Rodape::QuebraFechamento);
            if (b_ > 0) E_ = T_ + K_ - 1 - b_;
        }
        if (L_ - T_ < K_ && L_ <= E_) {
            At({L_, sheet_->itens.preenchimento}, preenchimento);
            ++L_;
        }
        // When the rows have already passed E_, the observation starts directly below them and
        // goes on after a page break.
        if (L_ > E_ && L_ - T_ < K_) ImprimeLinhaObservacao();
    }
    ImprimeRodape(Rodape::Final);
}

void LargePrint::EscreveGeometria() {
    const Geometria& g = *layout_.geometria;
    orvek::HostTextPrinter& printer = form_.RDprint1();
    printer.SetTamanhoQteLPP(g.lpp);
    printer.SetTamanhoQteLinhas(g.linhas);
    printer.SetTamanhoQteColunas(g.colunas);
    printer.SetFonteTamanhoPadrao(g.fonte);
}

void LargePrint::ValoresCabecalho() {
    consignatario_ = TextoEditPreenchidoOuCampo(form_.edit_consignatario(), relatorio_,
                                                QStringLiteral("CONSIGNATARIO"));
    embarcador_.clear();
    // A fixed shipper of the row's company wins over both form and report; if the company is
    // listed twice, the last entry counts.
    if (!sheet_->embarcadoresFixos.empty()) {
        const qint64 empresa = relatorio_.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
        for (const EmbarcadorFixo& fixo : sheet_->embarcadoresFixos) {
            if (fixo.codigoEmpresa == empresa) embarcador_ = QString::fromUtf8(fixo.nome);
        }
    }
    if (embarcador_.isEmpty()) {
        embarcador_ = TextoEditPreenchidoOuCampo(form_.edit_embarcador(), relatorio_,
                                                 QStringLiteral("EMBARCADOR"));
    }
    remetente_ = layout_.remetenteFixo
                     ? QString::fromUtf8(layout_.remetenteFixo)
                     : TextoEditPreenchidoOuCampo(form_.edit_remetente(), relatorio_,
                                                  QStringLiteral("REMETENTE"));
    // A date of 0 or less counts as not typed.
    const double digitada = form_.edit_data_emissao().Date();
    if (digitada > 0) {
        dataEmissao_ = digitada;
    } else if (layout_.dataPadrao == DataPadrao::Relatorio) {
        dataEmissao_ = relatorio_.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime();
    } else {
        dataEmissao_ = platform::core::Date();
    }
}

// The outer Trim makes two blank sources an empty string, which the callers test for. The layout
// flag only matters for blanks at the end of the memo: "A  " and "B" join as "A   B" with it and
// as "A B" without.
QString LargePrint::Observacao() const {
    QString memo = Text(form_.Memo1());
    if (!layout_.memoSemAparar) memo = Trim(memo);
    return Trim(memo + QLatin1Char(' ') + Campo(relatorio_, "OBSERVACAO_CERTIFICADO"));
}

// Needs T_ and K_ set. The division rounds up: at a width of 100, 250 characters reserve 3 lines
// and 800 reserve 8, while 801 reserve none and leave the text to the closing loop, with filler on
// a page's first line at most.
void LargePrint::Reserva(const QString& texto) {
    const qsizetype largura = layout_.larguraObservacao;
    const qsizetype tamanho = texto.size();
    if (tamanho == 0) {
        b_ = 0;
        E_ = T_ + K_ - 1;
    } else if (tamanho <= kLinhasReservaveis * largura) {
        b_ = static_cast<int>((tamanho + largura - 1) / largura);
        E_ = T_ + K_ - 1 - b_;
    } else {
        b_ = 0;
        E_ = T_;
    }
}

// Works on the report's current row, so a single call before the loop marks the first row's
// product only.
void LargePrint::MarcaLotes() {
    const QString tipoDocumento =
        form_.AdrockRadioGroup1().ItemIndex() == 0 ? QStringLiteral("G") : QStringLiteral("C");
    MarcaLotesDoItem(relatorio_.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsInteger(),
                     relatorio_.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsInteger(),
                     tipoDocumento, form_.NumeroDocumento(), layout_.comentarioCursor,
                     layout_.comentarioUpdate);
}

// The footer must come first, since it prints the sums cleared below.
void LargePrint::QuebraPagina(Rodape tipo) {
    ImprimeRodape(tipo);
    L_ = T_;
    writer_.Novapagina();
    pesoPagina_ = 0;
    quantidadePagina_ = 0;
}

// Leaves L_ alone; Run advances it after moving to the next row.
void LargePrint::ImprimeItem() {
    const LargeItems& itens = sheet_->itens;
    const double peso = relatorio_.FieldByName(QStringLiteral("PESO")).AsFloat();
    const double quantidade = relatorio_.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    At({L_, itens.descricao}, Campo(relatorio_, "DESCRICAO"));
    At({L_, itens.peso}, FormataPeso(peso, 15));
    At({L_, itens.quantidade}, FormataQuantidade(quantidade, 10));
    At({L_, itens.natureza}, Campo(relatorio_, "NATUREZA_VOLUME"));
    quantidadePagina_ += quantidade;
    pesoPagina_ += peso;
}

// Cuts by character count, not at words, and removes the full width even when the printed piece is
// trimmed, which keeps the line count equal to the one Reserva computed. The width must be above
// zero, or the closing loop would not end.
void LargePrint::ImprimeLinhaObservacao() {
    const int largura = layout_.larguraObservacao;
    At({L_, sheet_->itens.observacao}, TrocaQuebraDeLinha(Trim(observacao_.left(largura))));
    observacao_.remove(0, largura);
    ++L_;
}

// With the box checked the typed text is used even when it is empty.
QString LargePrint::Desdobramento(const orvek::HostEdit& edit, const QString& valor) const {
    return form_.CheckBox2().Checked() ? Text(edit) : valor;
}

QString LargePrint::CortaConsignatario(const QString& texto) const {
    return layout_.larguraConsignatario > 0 ? texto.left(layout_.larguraConsignatario) : texto;
}

// The first source that applies wins: the typed establishment when the box is checked, the
// report's establishment, the typed SIF if the layout allows it, then the report's SIF.
QString LargePrint::Origem() const {
    if (form_.CheckBox2().Checked()) return Text(form_.edtEstabelecimentoOrigem());
    const QString estabelecimento = Campo(relatorio_, "ESTABELECIMENTO_ORIGEM");
    if (!estabelecimento.isEmpty()) return estabelecimento;
    const QString sif = Text(form_.EdtSIF());
    if (layout_.origemComSifDigitado && !Trim(sif).isEmpty()) return QStringLiteral("SIF - ") + sif;
    return QStringLiteral("SIF - ") + Campo(relatorio_, "SIF");
}

bool LargePrint::ImprimeDados() const {
    const THostQuery dados(form_.Q_Verifica_Imprime_Dados());
    return dados.FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO")).AsFloat() == 1;
}

void LargePrint::ImprimeRodape(Rodape tipo) {
    const LargeFooters& rodapes = sheet_->rodapes;
    const LargeFooter& f = tipo == Rodape::QuebraItens        ? rodapes.quebraItens
                           : tipo == Rodape::QuebraFechamento ? rodapes.quebraFechamento
                                                              : rodapes.final;
    At(f.notas, TextoNotas(form_, relatorio_));
    At(f.serie, Text(form_.edSerie()));
    At(f.peso, FormataPeso(pesoPagina_, 15));
    At(f.quantidade, FormataQuantidade(quantidadePagina_, 10));
    if (Text(form_.edGrau1()) != QLatin1String("0")) At(f.temperatura, Temperatura(form_));
    At(f.pontoEmbarque, TextoDesdobramento(form_, form_.edtPontoEmbarque(), relatorio_,
                                           QStringLiteral("PONTO_EMBARQUE")));
    At(f.remetente, Desdobramento(form_.edtRemetente(), remetente_));
    At(f.marca, TextoDesdobramento(form_, form_.edtMarca(), relatorio_, QStringLiteral("MARCA")));

    // A typed consignee wins over "DIVERSOS" and may have a column of its own; 0 there means the
    // normal column. The destination below follows the same rule.
    const LugarDigitavel& c = f.consignatario;
    const QString consignatarioDigitado = Text(form_.edit_consignatario());
    if (!consignatarioDigitado.isEmpty()) {
        At({c.linha, c.colunaDigitado != 0 ? c.colunaDigitado : c.coluna},
           CortaConsignatario(consignatarioDigitado));
    } else {
        At({c.linha, c.coluna},
           form_.Diversos() ? QStringLiteral("DIVERSOS") : CortaConsignatario(consignatario_));
    }

    At(f.origem, Origem());
    At(f.embarcador, Desdobramento(form_.edtEmbarcador(), embarcador_));
    At(f.transporte,
       QStringLiteral("ROD: ") +
           relatorio_.FieldByName(QString::fromLatin1(layout_.campoPlacas)).AsString());

    const LugarDigitavel& d = f.destino;
    const QString destinoDigitado = Text(form_.edit_destino());
    if (!destinoDigitado.isEmpty()) {
        At({d.linha, d.colunaDigitado != 0 ? d.colunaDigitado : d.coluna}, destinoDigitado);
    } else {
        At({d.linha, d.coluna},
           form_.Diversos() ? QStringLiteral("DIVERSOS") : Campo(relatorio_, "DESTINO"));
    }

    const platform::core::TDateTime hora = HoraLacre(form_);
    if (hora != 0) {
        At(f.horaLacre, FormataHora(hora));
    } else if (layout_.semHoraLacre) {
        At(f.horaLacre, QString::fromUtf8(layout_.semHoraLacre));
    }
    At(f.numeroLacre, Campo(relatorio_, "NUMERO_LACRE"));
    if (form_.edVias().Value() > 0) At(f.vias, Vias(form_));
    ImprimeLocalEData(f);
}

void LargePrint::ImprimeLocalEData(const LargeFooter& f) {
    const THostQuery empresa(form_.Q_Empresa());
    At(f.cidade, frame::CompletaEsquerda(Campo(empresa, "CIDADE"), 30));
    // Today's date replaces the issue date only on layouts that ask for it, and only while the
    // data flag is not 1.
    const bool hoje = f.data == DataRodape::EmissaoComDados && !ImprimeDados();
    const platform::core::TDateTime data = hoje ? platform::core::Date() : dataEmissao_;
    At(f.dia, Dia(data));
    At(f.mes, NomeDoMes(data));
    const Lugar& ano = f.anoComDados && ImprimeDados() ? *f.anoComDados : f.ano;
    At(ano,
       layout_.formaAno == FormaAno::DoisDigitos ? AnoDoisDigitos(data) : AnoQuatroDigitos(data));
}

void LargePrint::At(const Lugar& lugar, const QString& texto) {
    writer_.At(lugar.linha, lugar.coluna, texto);
}

}  // namespace documents
