#pragma once

// The page footer the compact layouts carry themselves (the Crestvale certificate and guide,
// the Tonderim and Ravelo certificates): the page totals on the footer's first line F, the
// transport data, seal, parties, copies, city and date on the lines below. A layout gives
// the places, in a table with named fields (those without a default must be given); the rules
// are the same for all.

#include "documents/certificates/CompactPrint.h"
#include "documents/certificates/LayoutWriter.h"

#include <optional>

namespace documents {

// A place of the footer: `linha` lines below F, at `coluna`.
struct FooterPlace {
    int linha;
    int coluna;
};

// What the transport line holds.
enum class TextoTransporte {
    RodoviarioPlaca,  // "RODOVIARIO - " + PLACA_VEICULO
    Rodoviario,       // "RODOVIARIO"
    MeioTransporte,   // the report's MEIO_TRANSPORTE
};

// The transport lines, which the Crestvale certificate prints for edible shipments only.
struct TransportPlaces {
    FooterPlace pontoEmbarque;    // transfer split, else PONTO_EMBARQUE
    FooterPlace marca;            // transfer split, else MARCA
    FooterPlace estabelecimento;  // establishment of origin
    FooterPlace rodoviario;       // the transport line
    TextoTransporte transporte = TextoTransporte::RodoviarioPlaca;
    // The brand typed for a transfer split, at a place of its own.
    std::optional<FooterPlace> marcaDigitada = {};
    // The first row's shipper on the transport line.
    std::optional<FooterPlace> embarcadorNoTransporte = {};
    // With the transfer split clear, the establishment only outside METODO_C.
    bool estabelecimentoSoForaMetodoC = false;
};

// Whose city the city-and-date line names.
enum class CidadeDe {
    Empresa,    // Q_Empresa's CIDADE
    Relatorio,  // the report's CIDADE
};

struct CityPlace {
    FooterPlace lugar;
    CidadeDe de;
    bool virgula;  // "," after the city
    int largura;   // right-aligned to this width
    orvek::TFonte fonte;
};

struct CompactFooterPlaces {
    // Columns on line F: invoice numbers, series, the page's weight and quantity (none where
    // the form has no quantity total), temperature.
    int notas;
    int serie;
    int peso;
    std::optional<int> quantidade;
    int temperatura;
    std::optional<TransportPlaces> transporte = {};
    FooterPlace horaLacre;  // when one was typed
    FooterPlace numeroLacre;
    // Sender and shipper: the transfer-split edit when ticked, else the first row's value when
    // the plan keeps it, else the report's field. Consignee and destination by the override
    // rules, the consignee cut as the plan says.
    FooterPlace remetente;
    FooterPlace consignatario;
    FooterPlace embarcador;
    FooterPlace destino;
    std::optional<FooterPlace> vias = {};  // "00"
    bool viasSoAcimaDeZero = false;        // copies only when edVias is above zero
    std::optional<CityPlace> cidade = {};
    // Day, month name and year (normal), `linha` below F: of the first row's issue date when
    // the plan keeps it, else of today.
    DatePlaces data;
    FormaAno ano = FormaAno::DoisDigitos;
    // The shipper from the report's row (not the first row's) when the split is clear.
    bool embarcadorDoRelatorio = false;
};

// Prints the footer of the current page at the places given.
void ImprimeRodapeCompacto(CompactPrint& print, const CompactFooterPlaces& lugares);

// The footer as CompactPrint::Run takes it; the places must outlive the print.
CompactPrint::Footer RodapeCompacto(const CompactFooterPlaces& lugares);

}  // namespace documents
