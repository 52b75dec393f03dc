#pragma once
// How the order list's search composes its conditions: the period of each choice of the
// period box, the condition of each search field and operator, and the situation list of the
// ticked situation boxes. Typed texts enter a condition only as quoted literals.

#include <QDate>
#include <QString>

#include <array>
#include <utility>

namespace orders::digitacao {

// The search fields of ComboCampo, by index.
enum CampoBusca {
    cbNumeroPedido = 0,
    cbCategoria = 1,
    cbRomaneio = 2,
    cbCliente = 3,
    cbCnpjCpfCliente = 4,
    cbEquipeVenda = 5,
    cbRegiaoVenda = 6,
};

// The items of ComboPeriodo, ComboCampo and ComboOperador, in order.
const QStringList& ItensPeriodo();
const QStringList& ItensCampo();
const QStringList& ItensOperador();

// The first and last day of period `indice` on day `hoje`; the personalised period (6) is
// `data` to `dataFinal`.
std::pair<QDate, QDate> PeriodoDoIndice(int indice, const QDate& hoje, const QDate& data,
                                        const QDate& dataFinal);

// The field's condition text and the marker line it replaces.
QString CondicaoCampo(int campo);
QString MarcadorCampo(int campo);
// The search text as the field compares it: the team field keeps only its digits.
QString TextoComparado(int campo, const QString& texto);
// The operator's condition on the text: LIKE with "%" around, after or before the text, or the
// operator itself, always with the text as a quoted literal.
QString CondicaoOperador(const QString& operador, const QString& texto);

// The situations in the order the boxes are read: Incompletos, Pendentes, Expedidos,
// Em Expedição, Aprovados, Cancelados, Faturados, Reprovados.
using SituacoesMarcadas = std::array<bool, 8>;
// " AND (SITUACAO_PED IN ( ... ) ) " for 1 to 7 ticked boxes; empty for none or all.
QString FiltroSituacoes(const SituacoesMarcadas& marcadas);

}  // namespace orders::digitacao
