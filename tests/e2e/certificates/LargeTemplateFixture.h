#pragma once

// The orders the large-template cases print, built once per test program on the sample
// database: companies 1, 2, 3 and 6 with their inspection data, clients (one with a name of 40
// characters), load lists on a truck with one trailer and with two, edible and inedible
// products, and orders of 1 to 34 rows whose batches carry the company's inspection number
// (and, on one order, also another's).

#include "CertificatePrintSupport.h"

#include <QString>

namespace host::certificates::test {

// Order numbers (NUMERO_PEDIDO), delivered in December 2026.
namespace pedidos {
// Company 1, client 1, edible rows unless named otherwise.
inline constexpr int kComestivel3 = 30001;  // truck with two trailers
inline constexpr int kNaoComestivel3 = 30002;
inline constexpr int kComestivel12 = 30003;  // truck with two trailers
inline constexpr int kComestivel13 = 30004;  // truck with two trailers
inline constexpr int kComestivel14 = 30005;
inline constexpr int kComestivel15 = 30006;
inline constexpr int kComestivel16 = 30007;
inline constexpr int kComestivel17 = 30008;  // batches of SIF 1234 and of 2468
inline constexpr int kComestivel18 = 30009;
inline constexpr int kComestivel20 = 30010;
inline constexpr int kComestivel34 = 30011;
inline constexpr int kNaoComestivel5 = 30012;  // truck with two trailers
inline constexpr int kNaoComestivel8 = 30013;
inline constexpr int kNaoComestivel12 = 30014;
inline constexpr int kNaoComestivel13 = 30015;
inline constexpr int kNaoComestivel14 = 30028;
// Two orders of one load list to clients in other cities (client 1, client 2); the first of one
// row, so that the second row, which decides "DIVERSOS", is the second order's.
inline constexpr int kDiversosA = 30016;               // edible, 1 row
inline constexpr int kDiversosB = 30017;               // edible, 2 rows
inline constexpr int kDiversosNaoComestivelA = 30018;  // inedible, 1 row
inline constexpr int kDiversosNaoComestivelB = 30019;  // inedible, 16 rows
// Orders of client 3 without a certificate observation, and one with one of 200 characters
// that comes after them in the report.
inline constexpr int kSemObservacao2 = 30020;
inline constexpr int kComObservacao1 = 30021;
inline constexpr int kSemObservacao18 = 30022;
// The client whose name has 40 characters.
inline constexpr int kConsignatarioLongo = 30023;
// Grisello's companies.
inline constexpr int kEmpresa2NaoComestivel = 30024;
inline constexpr int kEmpresa2Comestivel = 30025;
inline constexpr int kEmpresa6NaoComestivel = 30026;
inline constexpr int kEmpresa3NaoComestivel = 30027;
// Sample order without an invoice: nothing to print.
inline constexpr int kSemNota = 10007;
}  // namespace pedidos

// The certificate observation of kComObservacao1 (200 characters).
QString observacaoDe200();
// A text of `n` characters made of numbered words, so that a line break shows where it cuts.
QString texto(int n);

class LargeTemplatePrint : public CertificatePrint {
  protected:
    static void SetUpTestSuite();
};

}  // namespace host::certificates::test
