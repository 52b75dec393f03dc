#pragma once

// Small stand-ins of the host form's controls and datasets for the layout tests: plain values
// a test sets, and a dataset of rows held in the test.

#include "orvek/HostControls.h"

#include <map>
#include <string>
#include <vector>

namespace documents::test {

struct FakeEdit : orvek::HostEdit {
    std::string text;
    std::string Text() const override { return text; }
    void SetText(const std::string& v) override { text = v; }
};

struct FakeNumericEdit : orvek::HostNumericEdit {
    double value = 0;
    double Value() const override { return value; }
    std::string Text() const override { return std::to_string(value); }
};

struct FakeDateEdit : orvek::HostDateEdit {
    double date = 0;
    double Date() const override { return date; }
};

struct FakeTimeEdit : orvek::HostTimeEdit {
    double time = 0;
    double Time() const override { return time; }
};

struct FakeCheckBox : orvek::HostCheckBox {
    bool checked = false;
    bool Checked() const override { return checked; }
};

struct FakeRadioGroup : orvek::HostRadioGroup {
    int itemIndex = 1;
    int ItemIndex() const override { return itemIndex; }
};

// A memo whose lines are its text split at CR LF (no soft wrap).
struct FakeMemo : orvek::HostMemo {
    std::string text;
    std::string Text() const override { return text; }
    void SetText(const std::string& v) override { text = v; }
    std::vector<std::string> Lines() const override;
    void SetLines(const std::vector<std::string>& linhas) override;
};

using Row = std::map<std::string, orvek::HostValue>;

// Rows held in the test; closing keeps them, opening goes to the first. A field the rows do
// not have raises the error a query raises for it.
class FakeDataset : public orvek::HostDataset {
  public:
    explicit FakeDataset(std::string name) : name_(std::move(name)) {}

    std::vector<Row> rows;
    std::vector<std::string> sql;
    std::map<std::string, orvek::HostValue> params;
    int opens = 0;

    std::vector<std::string> Sql() const override { return sql; }
    void SetSql(const std::vector<std::string>& linhas) override { sql = linhas; }
    void SetParam(const std::string& nome, const orvek::HostValue& valor) override {
        params[nome] = valor;
    }
    void Open() override;
    void Close() override { active_ = false; }
    bool Active() const override { return active_; }
    void First() override;
    void Next() override;
    bool Eof() const override { return eof_; }
    bool IsEmpty() const override { return rows.empty(); }
    int RecordCount() const override { return static_cast<int>(rows.size()); }
    orvek::HostValue FieldByName(const std::string& nome) const override;

    // A field every row lacks; reading it fails like a field missing from the host's SQL.
    void Forget(const std::string& campo);

  private:
    std::string name_;
    bool active_ = false;
    bool eof_ = true;
    std::size_t position_ = 0;
};

struct FakeGridSelection : orvek::HostGridSelection {
    std::vector<int> selected;
    FakeDataset* dataset = nullptr;
    int SelectedCount() const override { return static_cast<int>(selected.size()); }
    void GotoSelected(int indice) override;
};

// Values of fields.
orvek::HostValue Str(const std::string& text);
orvek::HostValue Num(double value);

}  // namespace documents::test
