#pragma once

// The library started on a fresh sample database, orders of its own with invoices, products
// and production batches for the product check and the batch marking, a fixed clock, and the
// host's certificate form with its report rows held in the test.

#include "FakeCertificateForm.h"
#include "FrameTestSupport.h"
#include "platform/textprint/DisplayList.h"

#include <QString>

#include <string>
#include <vector>

namespace documents::test {

// Orders of the test: 881 edible products, 882 inedible, 883 without invoices.
inline constexpr int kPedidoComestivel = 881;
inline constexpr int kPedidoNaoComestivel = 882;
inline constexpr int kPedidoSemNota = 883;
// Batches: 851 of order 881 under its company's inspection number, 852 of order 881 under
// another, 853 of order 882 under its company's.
inline constexpr int kLoteProprio = 851;
inline constexpr int kLoteOutroSif = 852;
inline constexpr int kLotePedidoNaoComestivel = 853;

class CertificateTest : public frame::test::FrameTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Key 0 of ORVEK.CLAUSULA_IN: the orders of the print.
    void SetOrders(const std::vector<int>& pedidos);
    int KeyZeroRows();
    // TIPO_DOCUMENTO and NUMERO_DOCUMENTO of a batch, "X/7".
    QString BatchMark(int lote);

    // One report row with every field a layout reads.
    static Row ReportRow(int indice);
    // `n` report rows in the form's Q_Relatorio, opened.
    static void FillReport(FakeCertificateForm& f, int n);
    // What the host leaves on its form before a print: company, print parameters, document
    // number, copies, seal time; the job opened.
    static void PrepareForm(FakeCertificateForm& f);

    FakeCertificateForm form;
};

// Compares the pages' text rendering with tests/documents/golden/<name>.txt (with
// ORVEK_UPDATE_GOLDEN=1 in the environment writes the file instead: check it by eye before
// keeping it), and the PDF of the pages with their text rendering, character by character.
void ExpectGolden(const QString& name, const platform::textprint::DisplayList& pages);

}  // namespace documents::test
