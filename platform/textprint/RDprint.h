#pragma once

// The line/column text printer that documents on pre-printed forms write through. Texts go
// to a line and a column of the page being composed; the job is opened with Abrir and
// closed with Fechar, which previews or prints it. Geometry set on the printer stays on it.

#include "platform/textprint/DisplayList.h"
#include "platform/textprint/OutputSettings.h"
#include "platform/textprint/PrintJob.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>

namespace platform::textprint {

enum class TAcentuacao : std::uint8_t {
    Normal,     // texts print as written
    SemAcento,  // accented letters print as their plain letters (printers without them)
};

enum class TModeloImpressora : std::uint8_t { Grafico, Epson, HP };

class TOpcoesPreview {
  public:
    bool Preview() const { return preview_; }
    void SetPreview(bool v) { preview_ = v; }
    QString CaptionPreview() const { return captionPreview_; }
    void SetCaptionPreview(const QString& v) { captionPreview_ = v; }

  private:
    bool preview_ = false;
    QString captionPreview_;
};

// The operations are virtual so that code in another module (a plug-in library printing
// through its host's form) runs them in the module that created the printer, with that
// module's output and dialog handling.
class RDprint {
  public:
    // A printer with its own job, or sharing `job` with the other printers of its form.
    explicit RDprint(QString name = QStringLiteral("RDprint"),
                     std::shared_ptr<PrintJob> job = nullptr);
    virtual ~RDprint() = default;
    RDprint(const RDprint&) = default;
    RDprint& operator=(const RDprint&) = default;
    RDprint(RDprint&&) = default;
    RDprint& operator=(RDprint&&) = default;

    QString Name() const { return name_; }
    const std::shared_ptr<PrintJob>& Job() const { return job_; }
    virtual void SetJob(std::shared_ptr<PrintJob> job);

    // Geometry.
    int TamanhoQteLinhas() const { return setup_.lines; }
    virtual void SetTamanhoQteLinhas(int linhas);
    int TamanhoQteColunas() const { return setup_.columns; }
    virtual void SetTamanhoQteColunas(int colunas);
    TTamanhoLPP TamanhoQteLPP() const { return setup_.lpp; }
    void SetTamanhoQteLPP(TTamanhoLPP lpp) { setup_.lpp = lpp; }
    TFonteTamanhoPadrao FonteTamanhoPadrao() const { return setup_.pitch; }
    void SetFonteTamanhoPadrao(TFonteTamanhoPadrao pitch) { setup_.pitch = pitch; }
    // Paper margins around the grid, in millimetres.
    double MargemSuperior() const { return setup_.marginTopMm; }
    virtual void SetMargemSuperior(double mm);
    double MargemInferior() const { return setup_.marginBottomMm; }
    virtual void SetMargemInferior(double mm);
    double MargemEsquerda() const { return setup_.marginLeftMm; }
    virtual void SetMargemEsquerda(double mm);
    double MargemDireita() const { return setup_.marginRightMm; }
    virtual void SetMargemDireita(double mm);
    const PageSetup& Setup() const { return setup_; }

    // Output.
    QString Titulo() const { return titulo_; }
    void SetTitulo(const QString& v) { titulo_ = v; }
    TOpcoesPreview& OpcoesPreview() { return opcoesPreview_; }
    const TOpcoesPreview& OpcoesPreview() const { return opcoesPreview_; }
    int Copias() const { return copias_; }
    virtual void SetCopias(int copias);
    bool AjustaAoPapel() const { return ajustaAoPapel_; }
    void SetAjustaAoPapel(bool v) { ajustaAoPapel_ = v; }
    // Printing (not previewing) goes to the default printer without the print dialog.
    bool DefaultPrinter() const { return defaultPrinter_; }
    void SetDefaultPrinter(bool v) { defaultPrinter_ = v; }
    TAcentuacao Acentuacao() const { return acentuacao_; }
    void SetAcentuacao(TAcentuacao v) { acentuacao_ = v; }
    // Kept for the documents that name them; output always goes through the system's
    // printing with the monospaced font of the renderers.
    TModeloImpressora Impressora() const { return impressora_; }
    void SetImpressora(TModeloImpressora v) { impressora_ = v; }
    QString PortaComunicacao() const { return portaComunicacao_; }
    void SetPortaComunicacao(const QString& v) { portaComunicacao_ = v; }
    QString FonteGrafica() const { return fonteGrafica_; }
    void SetFonteGrafica(const QString& v) { fonteGrafica_ = v; }

    // The job.
    virtual void Abrir();
    virtual void Fechar();
    virtual void Novapagina();

    // Texts. A text whose line or column is below 1 or above 999, or whose column is past
    // TamanhoQteColunas, is not printed: OnErro (when set) receives
    // "Erro #09 - (POSIÇÃO INVÁLIDA) Linha <line>, Coluna <column>" and the call returns.
    // The line is not compared with TamanhoQteLinhas.
    virtual void Imp(int linha, int coluna, const QString& texto, const QColor& cor = {});
    virtual void ImpF(int linha, int coluna, const QString& texto, const TFonte& fonte,
                      const QColor& cor = {});
    // Right-aligned: the text's last character ends at the column.
    virtual void ImpD(int linha, int coluna, const QString& texto, const TFonte& fonte = {},
                      const QColor& cor = {});
    // A horizontal rule on the line from the first to the last column given (both included),
    // in the default pitch: a drawn line on paper, one "-" per column in the text rendering.
    // Both columns are checked as a text's column is (an error through OnErro, nothing printed);
    // a last column before the first prints nothing.
    virtual void LinhaHorizontal(int linha, int colunaInicial, int colunaFinal,
                                 const QColor& cor = {});

    std::function<void(const QString& mensagem)> OnErro;

  private:
    // False (and the error reported) when the line or column is out of range.
    bool CheckPosition(int linha, int coluna) const;
    void Write(int linha, int coluna, const QString& texto, const TFonte& fonte, const QColor& cor,
               Alignment alignment, bool rule = false);
    OutputSettings Settings() const;

    QString name_;
    std::shared_ptr<PrintJob> job_;
    PageSetup setup_;
    QString titulo_;
    TOpcoesPreview opcoesPreview_;
    int copias_ = 1;
    bool ajustaAoPapel_ = false;
    bool defaultPrinter_ = false;
    TAcentuacao acentuacao_ = TAcentuacao::Normal;
    TModeloImpressora impressora_ = TModeloImpressora::Grafico;
    QString portaComunicacao_;
    QString fonteGrafica_;
};

// The position-check message for a line and column.
QString PositionErrorMessage(int linha, int coluna);

}  // namespace platform::textprint
