#pragma once

// The text printer of a host form (RDprint1, RDprint2 of the certificate forms) as a library
// sees it: texts at a line and a column of the page being composed, page breaks and the page
// geometry. The host implements it over its own printer component; every printer object of
// one form writes into the same job, which the host opens before a print export and closes
// after it. Texts are UTF-8.
//
// Position check: a text whose line or column is below 1 or above 999, or whose column is
// past TamanhoQteColunas, is not printed; the printer reports
// "Erro #09 - (POSIÇÃO INVÁLIDA) Linha %d, Coluna %d" through its own error event and the
// call returns normally.

#include <cstdint>
#include <string>

namespace orvek {

// Line spacing: six or eight lines per inch.
enum class TTamanhoLPP : std::uint8_t { Seis, Oito };

// Default character pitch.
enum class TFonteTamanhoPadrao : std::uint8_t { S05cpp, S10cpp, S12cpp, S17cpp, S20cpp, S15cpp };

// The members of a font set, in the printer component's order.
enum class TTipoFonte : std::uint8_t {
    negrito,
    italico,
    sublinhado,
    expandido,
    normal,
    comp12,
    comp17,
    comp20,
    comp15,
};

// A set of TTipoFonte; the empty set prints in the printer's default pitch.
class TFonte {
  public:
    constexpr TFonte() = default;
    constexpr TFonte(TTipoFonte tipo) : bits_(Bit(tipo)) {}  // NOLINT: [comp17] reads as comp17
    constexpr TFonte(TTipoFonte a, TTipoFonte b) : bits_(Bit(a) | Bit(b)) {}

    constexpr bool Contains(TTipoFonte tipo) const { return (bits_ & Bit(tipo)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TFonte& operator+=(TTipoFonte tipo) {
        bits_ = static_cast<std::uint16_t>(bits_ | Bit(tipo));
        return *this;
    }
    constexpr std::uint16_t Bits() const { return bits_; }
    friend constexpr bool operator==(const TFonte&, const TFonte&) = default;

  private:
    static constexpr std::uint16_t Bit(TTipoFonte tipo) {
        return static_cast<std::uint16_t>(1u << static_cast<unsigned>(tipo));
    }
    std::uint16_t bits_ = 0;
};

class HostTextPrinter {
  public:
    virtual ~HostTextPrinter() = default;

    // Geometry. What a library writes stays on the host's printer after the call.
    virtual int TamanhoQteLinhas() const = 0;
    virtual void SetTamanhoQteLinhas(int linhas) = 0;
    virtual int TamanhoQteColunas() const = 0;
    virtual void SetTamanhoQteColunas(int colunas) = 0;
    virtual TTamanhoLPP TamanhoQteLPP() const = 0;
    virtual void SetTamanhoQteLPP(TTamanhoLPP lpp) = 0;
    virtual TFonteTamanhoPadrao FonteTamanhoPadrao() const = 0;
    virtual void SetFonteTamanhoPadrao(TFonteTamanhoPadrao pitch) = 0;

    // The job. Certificate and guide layouts never call these: the host opens the job before
    // the export and closes it after; the documents that own their job (freight bills,
    // mirror invoices) do.
    virtual void Abrir() = 0;
    virtual void Fechar() = 0;
    // Ends the current page; later texts go to a new page.
    virtual void Novapagina() = 0;

    // A text starting at the line and column, in the default font set.
    virtual void Imp(int linha, int coluna, const std::string& texto) = 0;
    // The same in a font set.
    virtual void ImpF(int linha, int coluna, const std::string& texto, TFonte fonte) = 0;
    // Right-aligned: the text's last character ends at the column.
    virtual void ImpD(int linha, int coluna, const std::string& texto, TFonte fonte) = 0;

  protected:
    HostTextPrinter() = default;
    HostTextPrinter(const HostTextPrinter&) = default;
    HostTextPrinter& operator=(const HostTextPrinter&) = default;
};

}  // namespace orvek
