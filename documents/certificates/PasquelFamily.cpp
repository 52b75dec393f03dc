/*
 * Prints the certificate and guide layouts, each driven by a plan of places and rules. Both
 * classes walk the report's rows once, print an item per row, add its quantity and weight to the
 * page totals in PageFlow, then print the closing line, the observation and the last footer. Page
 * breaks come back into the class through the footer callback given to PageFlow, so Rodape can run
 * in the middle of the walk. The parties and the issue date must therefore be set before the first
 * row, while other footer texts are read from the report again at each footer.
 */
#include "documents/certificates/PasquelFamily.h"

#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/ClosingLine.h"
#include "documents/certificates/FormRoutines.h"
#include "frame/routines/Rotinas.h"
#include "platform/core/Text.h"

#include <vector>

namespace documents {

namespace {

using orvek::certificates::TF_CertificadoInspecao;
using platform::core::Trim;

constexpr int kLarguraPeca = 126;
constexpr int kLarguraPontoEmbarque = 21;
// The certificate's closing line is one character shorter than the guide's, so the two widths stay
// separate.
constexpr int kLarguraFechamentoCertificado = 73;
constexpr int kLarguraFechamentoGuia = 74;
constexpr int kLarguraCidade = 30;

// The transfer-split edit when "Com Desdobramento de Transferência" is ticked (and, where
// `soPreenchido`, the edit holds text), else the report's field.
QString Desdobrado(TF_CertificadoInspecao& form, const orvek::HostEdit& edit,
                   const THostQuery& relatorio, const char* campo, bool soPreenchido) {
    // With the box ticked and the edit empty, soPreenchido decides: false gives the empty text,
    // true falls back to the report's field.
    if (form.CheckBox2().Checked() && (!soPreenchido || !Text(edit).isEmpty())) return Text(edit);
    return Campo(relatorio, campo);
}

// The footer's texts that do not change from page to page: the transfer split or the report's
// brand, establishment of origin and embarkation point, transport, destination, seal, copies
// and the date. The caller adds the totals, the parties and the temperature.
FooterTexts TextosDoRodape(TF_CertificadoInspecao& form, const THostQuery& relatorio,
                           platform::core::TDateTime emissao, FormaAno ano,
                           bool soPreenchido = false) {
    const QString diversos = QStringLiteral("DIVERSOS");
    FooterTexts t;
    t.notas = Campo(relatorio, "NOTAS");
    t.serie = Text(form.edSerie());
    // With the box ticked the typed brand is taken even when empty. GuiaPasquel::Rodape may
    // replace this text afterwards with its fixed firm.
    t.firma = form.CheckBox2().Checked()
                  ? Text(form.edtMarca())
                  : Campo(relatorio, "NOME_FANTASIA") + QStringLiteral(" - S.I.F.: ") +
                        Campo(relatorio, "SIF_EMPRESA");
    t.estabelecimento = Desdobrado(form, form.edtEstabelecimentoOrigem(), relatorio,
                                   "ESTABELECIMENTO_ORIGEM", soPreenchido);
    t.meioTransporte = Campo(relatorio, "PLACA_VEICULO");
    t.destino = form.Diversos() ? diversos : Campo(relatorio, "DESTINO");
    // Zero stands for no seal time, and the text is then left unset instead of being formatted
    // from zero.
    if (HoraLacre(form) != 0) t.horaLacre = FormataHora(HoraLacre(form));
    if (form.edVias().Value() > 0) t.vias = Vias(form);
    // The cut to 21 characters applies to whichever source was chosen, typed or from the report.
    t.pontoEmbarque =
        Desdobrado(form, form.edtPontoEmbarque(), relatorio, "PONTO_EMBARQUE", soPreenchido)
            .left(kLarguraPontoEmbarque);
    TextosData(t, emissao, ano);
    return t;
}

class CertificadoPasquel {
  public:
    // The plan is kept by reference and the footer callback captures this, so the plan must
    // outlive the object and the object must not be copied or moved.
    CertificadoPasquel(TF_CertificadoInspecao& form, const CertificadoPasquelPlano& plano)
        : form_(form),
          plano_(plano),
          relatorio_(form.Q_Relatorio()),
          writer_(plano.primeiraImpressora ? form.RDprint1() : form.RDprint2()),
          fluxo_(writer_, plano.pagina, [this] { Rodape(); }) {}

    void Imprime() {
        TRDprint(form_.RDprint2()).SetFonteTamanhoPadrao(orvek::TFonteTamanhoPadrao::S17cpp);
        relatorio_.First();
        // The inspection number is read from the first row and joined to the sender and the
        // shipper here, so both stay the same in all footers even if later rows differ.
        const QString sif = Campo(relatorio_, "SIF_EMPRESA") + QStringLiteral(" - ");
        remetente_ = sif + TextoEditPreenchidoOuCampo(form_.edit_remetente(), relatorio_,
                                                      QStringLiteral("REMETENTE"));
        const QString consignatario = Text(form_.edit_consignatario());
        // A consignee of blanks only counts as not typed, and a typed one is printed trimmed.
        consignatario_ = Trim(consignatario).isEmpty() ? Campo(relatorio_, "CONSIGNATARIO")
                                                       : Trim(consignatario);
        // The shipper falls back to the sender's field.
        embarcador_ = sif + TextoEditPreenchidoOuCampo(form_.edit_embarcador(), relatorio_,
                                                       QStringLiteral("REMETENTE"));
        emissao_ = DataEmissaoDoRelatorio(form_, relatorio_);
        // The outer Trim removes the joining space when the memo or the order's observation is
        // empty, so two empty texts give an empty observation.
        const QString observacao =
            Trim(Text(form_.Memo1()) + QLatin1Char(' ') +
                 Campo(THostQuery(form_.Q_Pedidos()), "OBSERVACAO_CERTIFICADO"));

        while (!relatorio_.Eof()) {
            QuebraSeCheia();
            const ItemTotals item =
                ImprimeItem(writer_, fluxo_.Linha(), relatorio_, plano_.colunas);
            fluxo_.Soma(item.quantidade, item.peso);
            relatorio_.Next();
            // Taken before the line advances, so that "CONTINUA..." lands beside the item just
            // printed and not below it.
            ultimaLinhaItem_ = fluxo_.Linha();
            fluxo_.ProximaLinha();
            VerificaDiversos(form_, relatorio_);
        }
        const int coluna = plano_.colunas.descricao;
        const auto quebra = [this] { QuebraSeCheia(); };
        // Under the first rule the order's observation counts as well as the memo; under the
        // second only the memo's lines do, so an observation from the order alone does not.
        const bool haObservacao =
            plano_.fechaPelaObservacao ? !observacao.isEmpty() : !Lines(form_.Memo1()).isEmpty();
        ImprimeFechamento(fluxo_, haObservacao, coluna, kLarguraFechamentoCertificado, quebra);
        const QStringList pecas = PecasDaObservacao(observacao, kLarguraPeca, plano_.maximoDePecas);
        ImprimePecas(fluxo_, pecas, coluna, quebra);
        // Reaching the maximum number of pieces adds a line. With a maximum of 3, three pieces are
        // followed by the bare temperature and then by the labelled one; two pieces are followed
        // by the labelled one alone.
        if (plano_.temperaturaAposPecas && pecas.size() == plano_.maximoDePecas) {
            writer_.At(fluxo_.Linha(), coluna, Temperatura(form_));
            fluxo_.ProximaLinha();
        }
        writer_.At(fluxo_.Linha(), coluna, QStringLiteral("Temp.: ") + Temperatura(form_));
        // Must be set before the footer runs, because Rodape uses it to decide whether a plan
        // without totals in every footer prints them now.
        ultimo_ = true;
        fluxo_.Rodape();
    }

  private:
    void QuebraSeCheia() {
        if (fluxo_.Cheia()) fluxo_.NovaPagina(Continua{ultimaLinhaItem_, plano_.colunaContinua});
    }

    void Rodape() {
        const bool desdobramento = form_.CheckBox2().Checked();
        FooterTexts t = TextosDoRodape(form_, relatorio_, emissao_, plano_.ano);
        // The totals are those of the page being closed, since PageFlow clears them at each break.
        // In the other footers both texts stay unset.
        if (ultimo_ || plano_.totaisEmTodoRodape) {
            t.peso = FormataPeso(fluxo_.PesoPagina());
            t.quantidade =
                FormataQuantidade(fluxo_.QuantidadePagina(), plano_.colunas.larguraQuantidade);
        }
        // The split's own sender and shipper replace the prepared texts whole, so they carry no
        // inspection number before them.
        t.remetente = desdobramento ? Text(form_.edtRemetente()) : remetente_;
        t.consignatario = form_.Diversos() ? QStringLiteral("DIVERSOS") : consignatario_;
        t.embarcador = desdobramento ? Text(form_.edtEmbarcador()) : embarcador_;
        t.lacre = Campo(relatorio_, "NUMERO_LACRE");
        ImprimeGrade(writer_, plano_.rodape, t);
    }

    TF_CertificadoInspecao& form_;
    const CertificadoPasquelPlano& plano_;
    THostQuery relatorio_;
    // Declared before fluxo_, which keeps a reference to it: members are built in declaration
    // order.
    LayoutWriter writer_;
    PageFlow fluxo_;
    QString remetente_;
    QString consignatario_;
    QString embarcador_;
    platform::core::TDateTime emissao_ = 0;
    int ultimaLinhaItem_ = 0;
    bool ultimo_ = false;  // the last footer
};

// Unlike the certificate, the guide prints on RDprint2 alone, puts the page totals in every
// footer, breaks without "CONTINUA..." and takes its observation lines from the form's memo, which
// it changes for the duration of the print.
class GuiaPasquel {
  public:
    GuiaPasquel(TF_CertificadoInspecao& form, const GuiaPasquelPlano& plano)
        : form_(form),
          plano_(plano),
          relatorio_(form.Q_Relatorio()),
          writer_(form.RDprint2()),
          fluxo_(writer_, plano.pagina, [this] { Rodape(); }) {}

    void Imprime() {
        // The plant's number is checked before anything is printed, where the brand shows it.
        const bool marcaDigitada = form_.CheckBox2().Checked() && !Text(form_.edtMarca()).isEmpty();
        // A plan that sets firma must also set inspecao, because the member pointer is applied
        // without a test. The setting is not loaded when a typed brand will take the firm's place
        // under desdobramentoSoPreenchido.
        if (plano_.firma && !(plano_.desdobramentoSoPreenchido && marcaDigitada)) {
            firma_ = QString::fromLatin1(plano_.firma) + QStringLiteral(" - S.I.F.: ") +
                     NumeroInspecao(frame::InstallationSettings::Load().*plano_.inspecao);
        }
        TRDprint(form_.RDprint2()).SetFonteTamanhoPadrao(orvek::TFonteTamanhoPadrao::S17cpp);
        relatorio_.First();
        if (plano_.partes == PartesDaGuia::DoRelatorio) {
            partes_ = {Campo(relatorio_, "REMETENTE"), Campo(relatorio_, "EMBARCADOR")};
            consignatario_ = Campo(relatorio_, "CONSIGNATARIO");
        } else {
            partes_ = RemetenteEmbarcadorDigitados(form_, relatorio_);
            consignatario_ = TextoEditPreenchidoOuCampo(form_.edit_consignatario(), relatorio_,
                                                        QStringLiteral("CONSIGNATARIO"));
        }
        orvek::HostMemo& memo = form_.Memo1();
        // The memo holds the certificate observation for the print only.
        MemoPreservado preservado(memo, plano_.memo);
        const QString observacao = Trim(Campo(relatorio_, "OBSERVACAO_CERTIFICADO"));
        // The joined text goes into the memo so that Lines(memo) below returns it in the memo's
        // own wrap. The text to give back was taken just above, before this change.
        if (!observacao.isEmpty()) {
            memo.SetText(ToHost(Trim(Trim(Text(memo)) + QLatin1Char(' ') + observacao)));
        }
        emissao_ = DataDaGuia();

        while (!relatorio_.Eof()) {
            if (fluxo_.Cheia()) fluxo_.NovaPagina();
            const ItemTotals item =
                ImprimeItem(writer_, fluxo_.Linha(), relatorio_, plano_.colunas);
            fluxo_.Soma(item.quantidade, item.peso);
            relatorio_.Next();
            fluxo_.ProximaLinha();
            VerificaDiversos(form_, relatorio_);
        }
        // The break passed here does not test for a full page, unlike the certificate's.
        ImprimeFechamento(fluxo_, !Lines(memo).isEmpty(), plano_.colunas.descricao,
                          kLarguraFechamentoGuia, [this] { fluxo_.NovaPagina(); });
        ImprimeLinhasDoMemo(fluxo_, Lines(memo), plano_.observacao, [this] {
            // NovaPagina prints the footer of the page it closes, so the flag is up only around
            // that call. Lowered again, it leaves the last footer at its usual places.
            entreObservacoes_ = true;
            fluxo_.NovaPagina();
            entreObservacoes_ = false;
        });
        fluxo_.Rodape();
    }

  private:
    platform::core::TDateTime DataDaGuia() const {
        // The enum and this method share a name; before "::" the language ignores functions, so
        // the enum is meant here.
        if (plano_.data == DataDaGuia::DigitadaOuRelatorio) {
            return DataEmissaoDoRelatorio(form_, relatorio_);
        }
        // The billing date itself is not printed: a row answered dates the guide with the
        // report's issue date.
        const auto emissao = relatorio_.FieldByName(QStringLiteral("DATA_EMISSAO"));
        // Today's date is used when the look-up answers no row, and also when it answers one but
        // the report's issue date is null.
        if (!DataFaturamento(relatorio_).linha || emissao.IsNull()) return platform::core::Date();
        return emissao.AsDateTime();
    }

    void Rodape() {
        const bool soPreenchido = plano_.desdobramentoSoPreenchido;
        const QString sif = plano_.partes == PartesDaGuia::DoRelatorio
                                ? QString()
                                : Campo(relatorio_, "SIF_EMPRESA") + QStringLiteral(" - ");
        // The same soPreenchido goes to the shared texts and to the test below, so origin,
        // embarkation point and parties follow one rule for empty split edits.
        FooterTexts t = TextosDoRodape(form_, relatorio_, emissao_, plano_.ano, soPreenchido);
        t.peso = FormataPeso(fluxo_.PesoPagina());
        t.quantidade = FormataQuantidade(fluxo_.QuantidadePagina(), plano_.larguraTotalQuantidade);
        t.temperatura = QStringLiteral("Temp.: ") + Temperatura(form_);
        const auto desdobrado = [&](const orvek::HostEdit& edit) {
            return form_.CheckBox2().Checked() && (!soPreenchido || !Text(edit).isEmpty());
        };
        t.remetente =
            desdobrado(form_.edtRemetente()) ? Text(form_.edtRemetente()) : sif + partes_.remetente;
        // Runs after TextosDoRodape, whose brand it replaces; a brand from the transfer split
        // keeps precedence.
        if (!firma_.isEmpty() && !desdobrado(form_.edtMarca())) t.firma = firma_;
        t.consignatario = form_.Diversos() ? QStringLiteral("DIVERSOS") : consignatario_;
        t.embarcador = desdobrado(form_.edtEmbarcador()) ? Text(form_.edtEmbarcador())
                                                         : sif + partes_.embarcador;
        // Replaces the copies set by the shared texts, so what the edit shows prints even when its
        // value is zero.
        if (plano_.viasComoDigitadas) t.vias = FromHost(form_.edVias().Text());
        t.cidade =
            frame::CompletaEsquerda(Campo(THostQuery(form_.Q_Empresa()), "CIDADE"), kLarguraCidade);
        t.lacre = Campo(relatorio_, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") +
                  Campo(relatorio_, "SIF");
        // Works on a copy because the plan is constant and its usual places are needed again by
        // later footers.
        std::vector<FooterCell> grade(plano_.rodape.begin(), plano_.rodape.end());
        if (entreObservacoes_) {
            for (FooterCell& lugar : grade) {
                for (const FooterCell& movido : plano_.movidosEntreObservacoes) {
                    // Cells are matched by the text they show, and the whole cell is replaced. A
                    // moved cell whose text is not in the footer has no effect.
                    if (movido.texto == lugar.texto) lugar = movido;
                }
            }
        }
        ImprimeGrade(writer_, grade, t);
    }

    TF_CertificadoInspecao& form_;
    const GuiaPasquelPlano& plano_;
    THostQuery relatorio_;
    LayoutWriter writer_;
    PageFlow fluxo_;
    RemetenteEmbarcador partes_;
    QString consignatario_;
    QString firma_;  // the fixed firm name and the plant's inspection number
    platform::core::TDateTime emissao_ = 0;
    bool entreObservacoes_ = false;
};

}  // namespace

void ImprimeCertificadoPasquel(TF_CertificadoInspecao& form, const CertificadoPasquelPlano& plano) {
    CertificadoPasquel(form, plano).Imprime();
}

void ImprimeGuiaPasquel(TF_CertificadoInspecao& form, const GuiaPasquelPlano& plano) {
    GuiaPasquel(form, plano).Imprime();
}

}  // namespace documents
