/*
 * Puts the layouts' printer and form interfaces on top of the platform's text printer, so a test
 * can print without a host. FakePrinter turns UTF-8 text into QString and maps enumerations and
 * font sets on the way to its RDprint. Both printers of the form share one print job, whose output
 * callback copies the finished pages into the form. A test calls OpenJob, runs a layout, then
 * takes the pages from CloseJob.
 */
#include "FakeCertificateForm.h"

#include <stdexcept>

namespace documents::test {

namespace tp = platform::textprint;

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

FakePrinter::FakePrinter(const QString& name, std::shared_ptr<tp::PrintJob> job)
    : rd(name, std::move(job)) {
    // The callback holds this object's address, so the printer has to stay where it was
    // constructed.
    rd.OnErro = [this](const QString& mensagem) { errors << mensagem; };
}

orvek::TTamanhoLPP FakePrinter::TamanhoQteLPP() const {
    return rd.TamanhoQteLPP() == tp::TTamanhoLPP::Oito ? orvek::TTamanhoLPP::Oito
                                                       : orvek::TTamanhoLPP::Seis;
}

void FakePrinter::SetTamanhoQteLPP(orvek::TTamanhoLPP v) {
    rd.SetTamanhoQteLPP(v == orvek::TTamanhoLPP::Oito ? tp::TTamanhoLPP::Oito
                                                      : tp::TTamanhoLPP::Seis);
}

orvek::TFonteTamanhoPadrao FakePrinter::FonteTamanhoPadrao() const {
    // The cast goes by number: both enumerations must give a size the same value.
    return static_cast<orvek::TFonteTamanhoPadrao>(rd.FonteTamanhoPadrao());
}

void FakePrinter::SetFonteTamanhoPadrao(orvek::TFonteTamanhoPadrao v) {
    rd.SetFonteTamanhoPadrao(static_cast<tp::TFonteTamanhoPadrao>(v));
}

void FakePrinter::Imp(int linha, int coluna, const std::string& texto) {
    rd.Imp(linha, coluna, FromUtf8(texto));
}

void FakePrinter::ImpF(int linha, int coluna, const std::string& texto, orvek::TFonte fonte) {
    // The check comes before printing, so nothing of the failing text reaches the job. Imp and
    // ImpD do not look at failAtLine.
    if (linha == failAtLine) throw std::runtime_error("RDprint: the printer stopped");
    rd.ImpF(linha, coluna, FromUtf8(texto), ToPlatform(fonte));
}

void FakePrinter::ImpD(int linha, int coluna, const std::string& texto, orvek::TFonte fonte) {
    rd.ImpD(linha, coluna, FromUtf8(texto), ToPlatform(fonte));
}

tp::TFonte ToPlatform(orvek::TFonte fonte) {
    tp::TFonte resultado;
    // Tests each style number up to comp15 and adds the platform style of the same number. A style
    // placed after comp15 would be dropped without notice.
    for (unsigned bit = 0; bit <= static_cast<unsigned>(orvek::TTipoFonte::comp15); ++bit) {
        const auto tipo = static_cast<orvek::TTipoFonte>(bit);
        if (fonte.Contains(tipo)) resultado += static_cast<tp::TTipoFonte>(bit);
    }
    return resultado;
}

FakeCertificateForm::FakeCertificateForm()
    : job(std::make_shared<tp::PrintJob>()),
      rdprint1(QStringLiteral("RDprint1"), job),
      rdprint2(QStringLiteral("RDprint2"), job) {
    rdprint1.rd.SetTamanhoQteLinhas(44);
    rdprint1.rd.SetTamanhoQteColunas(136);
    rdprint1.rd.SetTamanhoQteLPP(tp::TTamanhoLPP::Seis);
    rdprint1.rd.SetFonteTamanhoPadrao(tp::TFonteTamanhoPadrao::S17cpp);
    rdprint2.rd.SetTamanhoQteLinhas(50);
    rdprint2.rd.SetTamanhoQteColunas(92);
    rdprint2.rd.SetTamanhoQteLPP(tp::TTamanhoLPP::Seis);
    rdprint2.rd.SetFonteTamanhoPadrao(tp::TFonteTamanhoPadrao::S10cpp);
    serie.text = "0";
    grau2.text = "GRAUS";
    grau1.text = "0";
    // The callback writes through this, so the job must not deliver pages once the form is gone.
    job->output = [this](const tp::DisplayList& pages, const tp::OutputSettings&) {
        composed = pages;
    };
}

void FakeCertificateForm::OpenJob() {
    rdprint1.rd.Abrir();
}

tp::DisplayList FakeCertificateForm::CloseJob() {
    // Cleared first, so a close that delivers nothing returns an empty list and not the pages of
    // an earlier job.
    composed.clear();
    rdprint1.rd.Fechar();
    return composed;
}

}  // namespace documents::test
