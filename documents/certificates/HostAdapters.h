#pragma once

// The host form's members as the layouts' code reads them: a text printer with the printer
// component's operations, datasets read by field name, edits and memos as QString. Texts cross
// the library boundary as UTF-8; inside the layouts they are QString like every other text of
// the system.

#include "orvek/HostControls.h"
#include "orvek/HostTextPrinter.h"

#include <QString>
#include <QStringList>

#include <string>

namespace documents {

QString FromHost(const std::string& text);
std::string ToHost(const QString& text);

// The one-element font sets the layouts print with.
inline constexpr orvek::TFonte comp17{orvek::TTipoFonte::comp17};
inline constexpr orvek::TFonte comp20{orvek::TTipoFonte::comp20};
inline constexpr orvek::TFonte normal{orvek::TTipoFonte::normal};
inline constexpr orvek::TFonte expandido{orvek::TTipoFonte::expandido};
// The empty set: the printer's default pitch, as Imp prints.
inline constexpr orvek::TFonte padrao{};

// The host's printer object, with the operations the layouts call.
class TRDprint {
  public:
    explicit TRDprint(orvek::HostTextPrinter& host) : host_(&host) {}

    void Imp(int linha, int coluna, const QString& texto);
    void ImpF(int linha, int coluna, const QString& texto, orvek::TFonte fonte);
    void ImpD(int linha, int coluna, const QString& texto, orvek::TFonte fonte = {});
    void Novapagina();

    int TamanhoQteLinhas() const { return host_->TamanhoQteLinhas(); }
    void SetTamanhoQteLinhas(int v) { host_->SetTamanhoQteLinhas(v); }
    int TamanhoQteColunas() const { return host_->TamanhoQteColunas(); }
    void SetTamanhoQteColunas(int v) { host_->SetTamanhoQteColunas(v); }
    orvek::TTamanhoLPP TamanhoQteLPP() const { return host_->TamanhoQteLPP(); }
    void SetTamanhoQteLPP(orvek::TTamanhoLPP v) { host_->SetTamanhoQteLPP(v); }
    orvek::TFonteTamanhoPadrao FonteTamanhoPadrao() const { return host_->FonteTamanhoPadrao(); }
    void SetFonteTamanhoPadrao(orvek::TFonteTamanhoPadrao v) { host_->SetFonteTamanhoPadrao(v); }

  private:
    orvek::HostTextPrinter* host_;
};

// One field of a host dataset's current row.
class TFieldValue {
  public:
    explicit TFieldValue(orvek::HostValue value) : value_(std::move(value)) {}
    bool IsNull() const { return value_.IsNull(); }
    QString AsString() const { return FromHost(value_.AsString()); }
    double AsFloat() const { return value_.AsFloat(); }
    qint64 AsInteger() const { return value_.AsInteger(); }
    double AsDateTime() const { return value_.AsDateTime(); }

  private:
    orvek::HostValue value_;
};

// A host dataset as a query of the system: SQL lines, open, walk, fields by name.
class THostQuery {
  public:
    explicit THostQuery(orvek::HostDataset& host) : host_(&host) {}

    QStringList SQL() const;
    void SetSQL(const QStringList& linhas);
    void Open() { host_->Open(); }
    void Close() { host_->Close(); }
    bool Active() const { return host_->Active(); }
    void First() { host_->First(); }
    void Next() { host_->Next(); }
    bool Eof() const { return host_->Eof(); }
    bool IsEmpty() const { return host_->IsEmpty(); }
    int RecordCount() const { return host_->RecordCount(); }
    TFieldValue FieldByName(const QString& nome) const;

  private:
    orvek::HostDataset* host_;
};

// The text of a field of the dataset's current row.
QString Campo(const THostQuery& query, const char* nome);

inline QString Text(const orvek::HostEdit& edit) {
    return FromHost(edit.Text());
}
inline QString Text(const orvek::HostMemo& memo) {
    return FromHost(memo.Text());
}
QStringList Lines(const orvek::HostMemo& memo);

}  // namespace documents
