#pragma once

// The certificate forms' components as a library reads them (include/orvek): each adapter
// implements one interface over one platform component of the host's form.

#include "orvek/HostControls.h"
#include "orvek/HostTextPrinter.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace platform::data {
class DataSet;
class Query;
}  // namespace platform::data
namespace platform::grid {
class DBGrid;
}
namespace platform::textprint {
class RDprint;
}
namespace platform::ui {
class CheckBox;
class DateEdit;
class Edit;
class Memo;
class NumEdit;
class RadioGroup;
class TimeEdit;
}  // namespace platform::ui

namespace host::certificates {

std::string toUtf8(const QString& text);
QString fromUtf8(const std::string& text);

// The stand-in memos wrap at a fixed number of characters per line, so that the lines a
// layout counts do not depend on the workstation's fonts. The host's form draws its
// observation memos 450 pixels wide in the fixed-width "Courier New" at 8 points, which at 96
// dots per inch is 7 pixels per character; the 2-pixel border and the 2-pixel text margin on
// each side leave 442 pixels, room for 63 whole characters.
inline constexpr int kMemoCharactersPerLine = 63;

// The lines a memo of `width` characters shows for `text`: each hard line (CR LF, CR or LF)
// broken after the last blank that still fits, or inside a word longer than the width; the
// blank where a line breaks stays at the end of that line.
QStringList wrapMemoLines(const QString& text, int width = kMemoCharactersPerLine);

// The geometry of the forms' main printer (RDprint1): the pre-printed certificate of 44 lines
// of 136 columns at six lines and 17 characters per inch.
void setUpCertificatePrinter(platform::textprint::RDprint& printer);

// A dataset; a Query's SQL can be read and replaced, any other dataset has none.
class DatasetAdapter final : public orvek::HostDataset {
  public:
    explicit DatasetAdapter(platform::data::DataSet& dataSet);
    DatasetAdapter(platform::data::Query& query);  // NOLINT: also the dataset

    std::vector<std::string> Sql() const override;
    void SetSql(const std::vector<std::string>& linhas) override;
    void SetParam(const std::string& nome, const orvek::HostValue& valor) override;
    void Open() override;
    void Close() override;
    bool Active() const override;
    void First() override;
    void Next() override;
    bool Eof() const override;
    bool IsEmpty() const override;
    int RecordCount() const override;
    orvek::HostValue FieldByName(const std::string& nome) const override;

  private:
    platform::data::DataSet& dataSet_;
    platform::data::Query* query_ = nullptr;
};

class EditAdapter final : public orvek::HostEdit {
  public:
    explicit EditAdapter(platform::ui::Edit& edit) : edit_(edit) {}
    std::string Text() const override;
    void SetText(const std::string& texto) override;

  private:
    platform::ui::Edit& edit_;
};

class NumericEditAdapter final : public orvek::HostNumericEdit {
  public:
    explicit NumericEditAdapter(platform::ui::NumEdit& edit) : edit_(edit) {}
    double Value() const override;
    std::string Text() const override;

  private:
    platform::ui::NumEdit& edit_;
};

class DateEditAdapter final : public orvek::HostDateEdit {
  public:
    explicit DateEditAdapter(platform::ui::DateEdit& edit) : edit_(edit) {}
    double Date() const override;

  private:
    platform::ui::DateEdit& edit_;
};

class TimeEditAdapter final : public orvek::HostTimeEdit {
  public:
    explicit TimeEditAdapter(platform::ui::TimeEdit& edit) : edit_(edit) {}
    double Time() const override;

  private:
    platform::ui::TimeEdit& edit_;
};

class CheckBoxAdapter final : public orvek::HostCheckBox {
  public:
    explicit CheckBoxAdapter(platform::ui::CheckBox& box) : box_(box) {}
    bool Checked() const override;

  private:
    platform::ui::CheckBox& box_;
};

class RadioGroupAdapter final : public orvek::HostRadioGroup {
  public:
    explicit RadioGroupAdapter(platform::ui::RadioGroup& group) : group_(group) {}
    int ItemIndex() const override;

  private:
    platform::ui::RadioGroup& group_;
};

// Text with CR LF between its hard lines; Lines wrapped at kMemoCharactersPerLine.
class MemoAdapter final : public orvek::HostMemo {
  public:
    explicit MemoAdapter(platform::ui::Memo& memo) : memo_(memo) {}
    std::string Text() const override;
    void SetText(const std::string& texto) override;
    std::vector<std::string> Lines() const override;
    void SetLines(const std::vector<std::string>& linhas) override;

  private:
    platform::ui::Memo& memo_;
};

class GridSelectionAdapter final : public orvek::HostGridSelection {
  public:
    explicit GridSelectionAdapter(platform::grid::DBGrid& grid) : grid_(grid) {}
    int SelectedCount() const override;
    void GotoSelected(int indice) override;

  private:
    platform::grid::DBGrid& grid_;
};

class TextPrinterAdapter final : public orvek::HostTextPrinter {
  public:
    explicit TextPrinterAdapter(platform::textprint::RDprint& printer) : printer_(printer) {}
    int TamanhoQteLinhas() const override;
    void SetTamanhoQteLinhas(int linhas) override;
    int TamanhoQteColunas() const override;
    void SetTamanhoQteColunas(int colunas) override;
    orvek::TTamanhoLPP TamanhoQteLPP() const override;
    void SetTamanhoQteLPP(orvek::TTamanhoLPP lpp) override;
    orvek::TFonteTamanhoPadrao FonteTamanhoPadrao() const override;
    void SetFonteTamanhoPadrao(orvek::TFonteTamanhoPadrao pitch) override;
    void Abrir() override;
    void Fechar() override;
    void Novapagina() override;
    void Imp(int linha, int coluna, const std::string& texto) override;
    void ImpF(int linha, int coluna, const std::string& texto, orvek::TFonte fonte) override;
    void ImpD(int linha, int coluna, const std::string& texto, orvek::TFonte fonte) override;

  private:
    platform::textprint::RDprint& printer_;
};

}  // namespace host::certificates
