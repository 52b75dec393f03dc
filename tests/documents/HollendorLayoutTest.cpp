// The Hollendor guide on the library's side, with the host's form held in the test: the memo
// holds the first row's certificate observation for the print only and is given back trimmed,
// also when the print fails after it was composed; the inspection number comes from the
// installation's settings.

#include "CertificateTestSupport.h"
#include "documents/certificates/CertificateLayouts.h"
#include "frame/exports/ExportBoundary.h"

#include <string>

namespace documents::test {
namespace {

class HollendorLayoutTest : public CertificateTest {
  protected:
    void SetUp() override {
        CertificateTest::SetUp();
        qputenv("ORVEK_SIF_HOLLENDOR", "4521");
    }
    void TearDown() override {
        qunsetenv("ORVEK_SIF_HOLLENDOR");
        CertificateTest::TearDown();
    }
};

TEST_F(HollendorLayoutTest, TheMemoIsGivenBackTrimmedAlsoWhenThePrintFails) {
    struct Case {
        const char* name;
        bool semEmbalagem;  // the report query lacks EMBALAGEM, which the item line reads
        OrvekStatus status;
    };
    const Case cases[] = {{"printed", false, ORVEK_OK},
                          {"failing on the first item line", true, ORVEK_FAILED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCertificateForm f;
        PrepareForm(f);
        FillReport(f, 2);
        for (Row& row : f.q_Relatorio.rows) {
            row["OBSERVACAO_CERTIFICADO"] = Str("PRODUTO DESTINADO AO MERCADO INTERNO.");
            row["NUMERO_VOLUMES"] = Num(12);
            if (!c.semEmbalagem) row["EMBALAGEM"] = Str("CX PAPELAO 20KG");
        }
        f.q_Relatorio.Open();
        f.memo1.text = "  CONFERIR O LACRE.  ";
        EXPECT_EQ(frame::RunExport([&] { Impressao_Guia_Transito_Hollendor(f); }), c.status)
            << frame::LastErrorTextUtf8();
        EXPECT_EQ(f.memo1.text, "CONFERIR O LACRE.");
        if (c.semEmbalagem) {
            EXPECT_NE(std::string(frame::LastErrorTextUtf8()).find("EMBALAGEM"), std::string::npos);
        } else {
            // The observation printed both texts: "OBS:" and the memo line with the
            // certificate observation after it.
            const platform::textprint::DisplayList pages = f.CloseJob();
            bool juntos = false;
            for (const auto& page : pages) {
                for (const auto& text : page.texts) {
                    juntos = juntos || (text.text.contains(QStringLiteral("LACRE.")) &&
                                        text.text.contains(QStringLiteral("INTERNO.")));
                }
            }
            EXPECT_TRUE(juntos);
        }
    }
}

}  // namespace
}  // namespace documents::test
