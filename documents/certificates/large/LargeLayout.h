#pragma once

// The large certificate and transit-guide template: every layout of the family prints through
// one routine (LargePrint) and differs from the others only in what its LargeLayout says: the
// two sheets (edible and inedible products) with their item area and the places of their
// footers, the program comments of its statements, how it stamps the batches, its fallback
// issue date, the page geometry it writes, if any, and the few content rules that differ.
//
// A layout writes its tables with named fields ({.primeiraLinha = 16, .capacidade = 18, ...});
// a field without a default that a table leaves out stops the build.

#include "documents/certificates/LayoutWriter.h"
#include "orvek/HostTextPrinter.h"

#include <cstdint>
#include <optional>
#include <span>

namespace documents {

// A line and a column as the printer takes them.
struct Lugar {
    int linha;
    int coluna;
};

// The consignee and the destination print at `coluna` as "DIVERSOS" or as the report's
// value, and at `colunaDigitado` when the text typed on the form prints (0: at `coluna`).
struct LugarDigitavel {
    int linha;
    int coluna;
    int colunaDigitado = 0;
};

// Which date the day, month and year of a footer show.
enum class DataRodape : std::uint8_t {
    Emissao,          // the print's issue date
    EmissaoComDados,  // the issue date when IMPRIME_DADOS_CERTIFICADO is 1, else today's
};

// The places of one footer, in the order it prints them. The year moves to `anoComDados`,
// when given, where IMPRIME_DADOS_CERTIFICADO is 1.
struct LargeFooter {
    Lugar notas;
    Lugar serie;
    Lugar peso;         // the page's weight
    Lugar quantidade;   // the page's quantity
    Lugar temperatura;  // only when a temperature other than "0" is typed
    Lugar pontoEmbarque;
    Lugar remetente;
    Lugar marca;
    LugarDigitavel consignatario;
    Lugar origem;  // establishment of origin
    Lugar embarcador;
    Lugar transporte;  // "ROD: " and the plates
    LugarDigitavel destino;
    Lugar horaLacre;  // seal time
    Lugar numeroLacre;
    Lugar vias;    // copies, only when above zero
    Lugar cidade;  // Q_Empresa's CIDADE right-aligned in 30 columns
    Lugar dia;
    Lugar mes;
    Lugar ano;
    std::optional<Lugar> anoComDados = {};
    DataRodape data = DataRodape::Emissao;
};

// A sheet prints three footers: at a page break while items print, at a page break while the
// observation and filler lines print, and once at the end.
struct LargeFooters {
    LargeFooter quebraItens;
    LargeFooter quebraFechamento;
    LargeFooter final;
};

// The same places for the three footers.
constexpr LargeFooters MesmoRodape(const LargeFooter& rodape) {
    return {rodape, rodape, rodape};
}

// Columns of the item lines and of the observation (O) and filler (X) lines.
struct LargeItems {
    int descricao;
    int peso;
    int quantidade;
    int natureza;
    int observacao;
    int preenchimento;
};

// A shipper's name fixed for the orders of one company.
struct EmbarcadorFixo {
    int codigoEmpresa;
    const char* nome;
};

// One sheet: items from line `primeiraLinha` (T), `capacidade` (K) item lines a page.
struct LargeSheet {
    int primeiraLinha;
    int capacidade;
    LargeItems itens;
    LargeFooters rodapes;
    // The shipper for the orders of these companies (CODIGO_EMPRESA of the first report row),
    // over a typed one; the transfer split still prints its own.
    std::span<const EmbarcadorFixo> embarcadoresFixos = {};
};

enum class MarcacaoLotes : std::uint8_t {
    PorLinha,  // every report row, before its item line
    UmaVez,    // once, with the first row, before the items
};

// The issue date when none is typed.
enum class DataPadrao : std::uint8_t {
    Relatorio,  // DATA_EMISSAO of the first report row
    Hoje,       // the workstation's date
};

// Page geometry a layout writes on RDprint1 and leaves there.
struct Geometria {
    enum class Momento : std::uint8_t { AntesDaConsulta, DepoisDaConsulta };
    Momento momento;  // before the edibility query, or once it found a product
    orvek::TTamanhoLPP lpp;
    int linhas;
    int colunas;
    orvek::TFonteTamanhoPadrao fonte;
};

struct LargeLayout {
    LargeSheet comestivel;
    LargeSheet naoComestivel;
    // Program comments ("/*PRG# 6111*/"; empty: none) after SELECT in the edibility query,
    // after SELECT in the batch marking's cursor and after its UPDATE.
    const char* comentarioConsulta = "";
    const char* comentarioCursor = "";
    const char* comentarioUpdate = "";
    MarcacaoLotes marcacao = MarcacaoLotes::PorLinha;
    DataPadrao dataPadrao = DataPadrao::Relatorio;
    std::optional<Geometria> geometria = {};
    int larguraObservacao = 120;  // characters of an observation or filler line
    // The report field after "ROD: ".
    const char* campoPlacas = "PLACAS";
    // The body memo joined to the order's observation as typed, not trimmed first.
    bool memoSemAparar = false;
    // The sender, a fixed firm (nullptr: typed, else REMETENTE); the transfer split still
    // prints its own.
    const char* remetenteFixo = nullptr;
    // The origin falls back on the typed "SIF" before the report's.
    bool origemComSifDigitado = true;
    // The consignee (typed or the report's) cut to this many characters; 0: whole.
    int larguraConsignatario = 0;
    // Printed for the seal time when none is typed (nullptr: nothing).
    const char* semHoraLacre = nullptr;
    FormaAno formaAno = FormaAno::QuatroDigitos;
};

}  // namespace documents
