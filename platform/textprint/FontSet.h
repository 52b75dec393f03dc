#pragma once

// Font sets of the text printer: a set of type flags that chooses the character pitch
// (normal, the compressed pitches, expanded) and the style (bold, italic, underline).

#include <QString>

#include <cstdint>
#include <initializer_list>

namespace platform::textprint {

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

// A set of TTipoFonte. The empty set prints in the printer's default pitch.
class TFonte {
  public:
    TFonte() = default;
    TFonte(std::initializer_list<TTipoFonte> tipos);

    bool Contains(TTipoFonte tipo) const;
    bool Empty() const { return bits_ == 0; }
    TFonte& operator+=(TTipoFonte tipo);
    TFonte& operator-=(TTipoFonte tipo);
    friend bool operator==(const TFonte&, const TFonte&) = default;

    // "[comp17]", "[negrito,expandido]", "[]" — for display-list dumps and test messages.
    QString ToString() const;

  private:
    std::uint16_t bits_ = 0;
};

// Characters per inch a text in this font set advances by, given the printer's default
// pitch. `normal` is 10 cpi, `compNN` is NN cpi; with several pitch flags the most condensed
// one counts; none of them keeps the default pitch. `expandido` doubles the character width
// of whatever pitch results (half the characters per inch).
double CharactersPerInch(const TFonte& fonte, double defaultCpi);

}  // namespace platform::textprint
