#pragma once

// The controls and datasets of a host form as a library reads them. The host implements each
// over its own components; a library holds references only for the length of one export call.
// Texts are UTF-8. Dates and times are days since 1899-12-30 (the fraction is the time of day).
//
// Errors: a member that fails (a database error, a field the dataset does not have) throws an
// exception derived from std::exception whose what() is the message as the user reads it
// (a database error with its own code, "ORA-00904: ..."). The export that called it catches it.

#include "orvek/HostValue.h"

#include <string>
#include <vector>

namespace orvek {

// A query of the host form: SQL held as lines that a library may replace, opened, walked and
// read by field name.
class HostDataset {
  public:
    virtual ~HostDataset() = default;

    virtual std::vector<std::string> Sql() const = 0;
    // Replaces the SQL lines; the dataset must be closed.
    virtual void SetSql(const std::vector<std::string>& linhas) = 0;
    virtual void SetParam(const std::string& nome, const HostValue& valor) = 0;

    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool Active() const = 0;

    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual int RecordCount() const = 0;

    // The current row's field; throws when the dataset has no such field. After Next has
    // gone past the last row (Eof), the fields still read the last row; on an empty dataset
    // every field reads Null.
    virtual HostValue FieldByName(const std::string& nome) const = 0;

  protected:
    HostDataset() = default;
    HostDataset(const HostDataset&) = default;
    HostDataset& operator=(const HostDataset&) = default;
};

// A text edit (also the upper-case edits: Text gives what the edit shows).
class HostEdit {
  public:
    virtual ~HostEdit() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& texto) = 0;

  protected:
    HostEdit() = default;
    HostEdit(const HostEdit&) = default;
    HostEdit& operator=(const HostEdit&) = default;
};

// A numeric edit: its value as a number.
class HostNumericEdit {
  public:
    virtual ~HostNumericEdit() = default;
    virtual double Value() const = 0;
    virtual std::string Text() const = 0;

  protected:
    HostNumericEdit() = default;
    HostNumericEdit(const HostNumericEdit&) = default;
    HostNumericEdit& operator=(const HostNumericEdit&) = default;
};

// A date edit: the date typed, 0 when none.
class HostDateEdit {
  public:
    virtual ~HostDateEdit() = default;
    virtual double Date() const = 0;

  protected:
    HostDateEdit() = default;
    HostDateEdit(const HostDateEdit&) = default;
    HostDateEdit& operator=(const HostDateEdit&) = default;
};

// A time edit: the time typed as a fraction of a day, 0 for 00:00 or none.
class HostTimeEdit {
  public:
    virtual ~HostTimeEdit() = default;
    virtual double Time() const = 0;

  protected:
    HostTimeEdit() = default;
    HostTimeEdit(const HostTimeEdit&) = default;
    HostTimeEdit& operator=(const HostTimeEdit&) = default;
};

class HostCheckBox {
  public:
    virtual ~HostCheckBox() = default;
    virtual bool Checked() const = 0;

  protected:
    HostCheckBox() = default;
    HostCheckBox(const HostCheckBox&) = default;
    HostCheckBox& operator=(const HostCheckBox&) = default;
};

class HostRadioGroup {
  public:
    virtual ~HostRadioGroup() = default;
    // The chosen item, -1 when none.
    virtual int ItemIndex() const = 0;

  protected:
    HostRadioGroup() = default;
    HostRadioGroup(const HostRadioGroup&) = default;
    HostRadioGroup& operator=(const HostRadioGroup&) = default;
};

// A memo. Text is the whole text with its hard line breaks (CR LF between lines); Lines are
// the lines as the memo shows them, soft word wrap included.
class HostMemo {
  public:
    virtual ~HostMemo() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& texto) = 0;
    virtual std::vector<std::string> Lines() const = 0;
    virtual void SetLines(const std::vector<std::string>& linhas) = 0;

  protected:
    HostMemo() = default;
    HostMemo(const HostMemo&) = default;
    HostMemo& operator=(const HostMemo&) = default;
};

// A grid with multiple selection over a dataset of the form.
class HostGridSelection {
  public:
    virtual ~HostGridSelection() = default;
    virtual int SelectedCount() const = 0;
    // Moves the grid's dataset to the selected row `indice` (0 .. SelectedCount() - 1), as a
    // bookmark of the selection does.
    virtual void GotoSelected(int indice) = 0;

  protected:
    HostGridSelection() = default;
    HostGridSelection(const HostGridSelection&) = default;
    HostGridSelection& operator=(const HostGridSelection&) = default;
};

}  // namespace orvek
