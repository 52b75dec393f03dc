/*
 * Stores a font set as one bit per type flag in a 16-bit word, and derives from it the character
 * pitch and a readable list of names. Adding a flag already present or removing an absent one
 * changes nothing.
 */
#include "platform/textprint/FontSet.h"

#include <QStringList>

#include <array>

namespace platform::textprint {

namespace {

// The enumerator's position is the bit number: negrito gives 1 and comp15, the ninth, gives 256,
// which no longer fits in eight bits.
constexpr std::uint16_t Bit(TTipoFonte tipo) {
    return static_cast<std::uint16_t>(1U << static_cast<unsigned>(tipo));
}

struct NamedType {
    TTipoFonte tipo;
    const char* name;
};

// ToString lists names in this order, whatever order the flags were added in; a flag left out of
// the table would not appear.
constexpr std::array<NamedType, 9> kNames{{
    {TTipoFonte::negrito, "negrito"},
    {TTipoFonte::italico, "italico"},
    {TTipoFonte::sublinhado, "sublinhado"},
    {TTipoFonte::expandido, "expandido"},
    {TTipoFonte::normal, "normal"},
    {TTipoFonte::comp12, "comp12"},
    {TTipoFonte::comp17, "comp17"},
    {TTipoFonte::comp20, "comp20"},
    {TTipoFonte::comp15, "comp15"},
}};

}  // namespace

TFonte::TFonte(std::initializer_list<TTipoFonte> tipos) {
    for (TTipoFonte tipo : tipos) *this += tipo;
}

bool TFonte::Contains(TTipoFonte tipo) const {
    return (bits_ & Bit(tipo)) != 0;
}

TFonte& TFonte::operator+=(TTipoFonte tipo) {
    bits_ = static_cast<std::uint16_t>(bits_ | Bit(tipo));
    return *this;
}

TFonte& TFonte::operator-=(TTipoFonte tipo) {
    bits_ = static_cast<std::uint16_t>(bits_ & ~Bit(tipo));
    return *this;
}

QString TFonte::ToString() const {
    QStringList names;
    for (const NamedType& named : kNames) {
        if (Contains(named.tipo)) names << QString::fromLatin1(named.name);
    }
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

double CharactersPerInch(const TFonte& fonte, double defaultCpi) {
    double cpi = defaultCpi;
    // Ascending order: a later (more condensed) flag overrides an earlier one.
    const std::array<std::pair<TTipoFonte, double>, 5> pitches{{
        {TTipoFonte::normal, 10.0},
        {TTipoFonte::comp12, 12.0},
        {TTipoFonte::comp15, 15.0},
        {TTipoFonte::comp17, 17.0},
        {TTipoFonte::comp20, 20.0},
    }};
    for (const auto& [tipo, pitch] : pitches) {
        if (fonte.Contains(tipo)) cpi = pitch;
    }
    // Applied after the pitch is settled, so comp17 with expandido gives 8.5 cpi, and expandido
    // alone halves the default.
    if (fonte.Contains(TTipoFonte::expandido)) cpi /= 2.0;
    return cpi;
}

}  // namespace platform::textprint
