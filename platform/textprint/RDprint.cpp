/*
 * Checks each text against this printer's own geometry and passes it to a print job that other
 * printers may share. Abrir has to come before a text or Novapagina, or the job throws; Fechar
 * hands over the output settings along with the pages. The setters here refuse a bad value with an
 * exception, while a bad position goes to OnErro and the text is dropped.
 */
#include "platform/textprint/RDprint.h"

#include "platform/textprint/Transliteration.h"

#include <stdexcept>
#include <utility>

namespace platform::textprint {

namespace {

constexpr int kHighestPosition = 999;

void RequirePositive(int value, const char* what) {
    if (value < 1) throw std::invalid_argument(std::string("text printer: ") + what + " below 1");
}

void RequireNonNegative(double value, const char* what) {
    if (value < 0.0) throw std::invalid_argument(std::string("text printer: negative ") + what);
}

}  // namespace

QString PositionErrorMessage(int linha, int coluna) {
    return QString::fromUtf8("Erro #09 - (POSIÇÃO INVÁLIDA) Linha %1, Coluna %2")
        .arg(linha)
        .arg(coluna);
}

RDprint::RDprint(QString name, std::shared_ptr<PrintJob> job)
    : name_(std::move(name)), job_(job ? std::move(job) : std::make_shared<PrintJob>()) {}

void RDprint::SetJob(std::shared_ptr<PrintJob> job) {
    // Abrir, Fechar and the writing calls use job_ without a null check, so null is refused here
    // and the earlier job stays in place.
    if (!job) throw std::invalid_argument("text printer: null print job");
    job_ = std::move(job);
}

void RDprint::SetTamanhoQteLinhas(int linhas) {
    RequirePositive(linhas, "lines per page");
    setup_.lines = linhas;
}

void RDprint::SetTamanhoQteColunas(int colunas) {
    RequirePositive(colunas, "columns");
    setup_.columns = colunas;
}

void RDprint::SetMargemSuperior(double mm) {
    RequireNonNegative(mm, "margin");
    setup_.marginTopMm = mm;
}

void RDprint::SetMargemInferior(double mm) {
    RequireNonNegative(mm, "margin");
    setup_.marginBottomMm = mm;
}

void RDprint::SetMargemEsquerda(double mm) {
    RequireNonNegative(mm, "margin");
    setup_.marginLeftMm = mm;
}

void RDprint::SetMargemDireita(double mm) {
    RequireNonNegative(mm, "margin");
    setup_.marginRightMm = mm;
}

void RDprint::SetCopias(int copias) {
    RequirePositive(copias, "copies");
    copias_ = copias;
}

// Gathered when Fechar runs, so a title or copy count set after Abrir still counts. On a shared
// job the settings of the printer that closes it apply.
OutputSettings RDprint::Settings() const {
    OutputSettings settings;
    settings.titulo = titulo_;
    settings.preview = opcoesPreview_.Preview();
    settings.captionPreview = opcoesPreview_.CaptionPreview();
    settings.copias = copias_;
    settings.ajustaAoPapel = ajustaAoPapel_;
    settings.defaultPrinter = defaultPrinter_;
    return settings;
}

void RDprint::Abrir() {
    job_->Open();
}

void RDprint::Fechar() {
    job_->Close(setup_, Settings());
}

void RDprint::Novapagina() {
    job_->NewPage(setup_);
}

void RDprint::Imp(int linha, int coluna, const QString& texto, const QColor& cor) {
    Write(linha, coluna, texto, TFonte{}, cor, Alignment::Left);
}

void RDprint::ImpF(int linha, int coluna, const QString& texto, const TFonte& fonte,
                   const QColor& cor) {
    Write(linha, coluna, texto, fonte, cor, Alignment::Left);
}

void RDprint::ImpD(int linha, int coluna, const QString& texto, const TFonte& fonte,
                   const QColor& cor) {
    Write(linha, coluna, texto, fonte, cor, Alignment::Right);
}

void RDprint::LinhaHorizontal(int linha, int colunaInicial, int colunaFinal, const QColor& cor) {
    // A bad first column ends the check before the last one is tested, so OnErro runs at most once
    // per call.
    if (!CheckPosition(linha, colunaInicial) || !CheckPosition(linha, colunaFinal)) return;
    if (colunaFinal < colunaInicial) return;
    // Columns 5 to 8 give 8 - 5 + 1 = 4 dashes, both ends included.
    Write(linha, colunaInicial, QString(colunaFinal - colunaInicial + 1, QLatin1Char('-')),
          TFonte{}, cor, Alignment::Left, true);
}

bool RDprint::CheckPosition(int linha, int coluna) const {
    const bool lineOk = linha >= 1 && linha <= kHighestPosition;
    // With 80 columns set, column 81 fails; with 1200 set, column 1000 fails all the same.
    const bool columnOk = coluna >= 1 && coluna <= kHighestPosition && coluna <= setup_.columns;
    if (lineOk && columnOk) return true;
    if (OnErro) OnErro(PositionErrorMessage(linha, coluna));
    return false;
}

void RDprint::Write(int linha, int coluna, const QString& texto, const TFonte& fonte,
                    const QColor& cor, Alignment alignment, bool rule) {
    // A bad position returns before the job is touched, so it is reported even when no job is
    // open; a good one then throws in Add.
    if (!CheckPosition(linha, coluna)) return;
    PrintedText text;
    text.printer = name_;
    text.line = linha;
    text.column = coluna;
    text.alignment = alignment;
    text.fonte = fonte;
    // Accents are removed one character for one, so the text keeps its length and its columns.
    text.text = acentuacao_ == TAcentuacao::SemAcento ? RemoveAccents(texto) : texto;
    text.cor = cor;
    // Each text carries the geometry of this moment, so changing the printer afterwards does not
    // move what is already written.
    text.setup = setup_;
    text.rule = rule;
    job_->Add(std::move(text));
}

}  // namespace platform::textprint
