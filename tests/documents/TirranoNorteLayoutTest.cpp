// The Tirrano-Norte guide on the library's side, with the host's form held in the test: the
// memo it fills for its observation is given back as the user left it, also when the print
// fails after the observation was composed.

#include "CertificateTestSupport.h"
#include "documents/certificates/CertificateLayouts.h"
#include "frame/exports/ExportBoundary.h"

#include <string>

namespace documents::test {
namespace {

class TirranoNorteLayoutTest : public CertificateTest {};

TEST_F(TirranoNorteLayoutTest, TheMemoIsGivenBackAlsoWhenThePrintFails) {
    const std::string memo = "  CARGA LACRADA NA ORIGEM.\r\nCONFERIR O LACRE.  ";
    struct Case {
        const char* name;
        bool semSif;  // the report query lacks SIF, which only the footer reads
        OrvekStatus status;
    };
    const Case cases[] = {{"printed", false, ORVEK_OK},
                          {"failing in the footer", true, ORVEK_FAILED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCertificateForm f;
        PrepareForm(f);
        FillReport(f, 3);
        if (c.semSif) {
            for (Row& row : f.q_Relatorio.rows) row.erase("SIF");
            f.q_Relatorio.Open();
        }
        f.memo1.text = memo;
        EXPECT_EQ(frame::RunExport([&] { Impressao_Guia_Transito_TirranoNorte(f); }), c.status)
            << frame::LastErrorTextUtf8();
        if (c.semSif) {
            EXPECT_NE(std::string(frame::LastErrorTextUtf8()).find("SIF"), std::string::npos);
        }
        EXPECT_EQ(f.memo1.text, memo);
        // The observation was printed before the footer failed: "OBS:" and the memo's lines.
        const platform::textprint::DisplayList pages = f.CloseJob();
        ASSERT_FALSE(pages.empty());
        bool obs = false;
        for (const auto& text : pages.back().texts)
            obs = obs || text.text == QStringLiteral("OBS:");
        EXPECT_TRUE(obs);
    }
}

}  // namespace
}  // namespace documents::test
