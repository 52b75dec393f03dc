#pragma once

// What the end-to-end certificate tests share: the stand-in host's session on a private sample
// database with the built liborderdesk.so loaded, a print through a new inspection-certificate
// form as the user makes it, the job's pages, the statements the print sent to the database,
// the printer's position errors, and the comparison of the pages' text with golden files.
//
// Golden files hold the pages as the text renderer draws them. The date of documents printed
// "today" is written in them as {DD}, {MES}, {YY} and {YYYY}, each at the column where the
// value starts. On a difference the pages as printed are written to ACTUAL_DIR, with the
// printer calls that wrote them beside (<name>.calls).

#include "HostTestSupport.h"
#include "host/HostSession.h"
#include "host/certificates/HostCertificateForm.h"
#include "host/certificates/HostStandaloneCertificateForm.h"
#include "host/certificates/MessageBoxAnswerer.h"
#include "hostdb/core/Values.h"
#include "platform/textprint/DisplayList.h"
#include "platform/ui/Component.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace hostdb {
class Connection;
}

namespace host::certificates::test {

using Controls = TF_CertificadoInspecao::Controls;

// The golden text with today's date written where its tokens are.
QString withToday(const QString& golden);

// A form set-up that types `memo` into the observation memo.
std::function<void(Controls&)> comMemo(const QString& memo);
// A text of `n` characters: words with one digit per tenth character, so that a cut shows where
// it falls.
QString TextoNumerado(int n);

// A statement the host's connection ran during a print, with its bound values.
struct SentStatement {
    QString sql;
    hostdb::Binds binds;
};

// A golden case: the file, the layout's export, the orders chosen and how the user fills the
// form.
struct GoldenCase {
    const char* golden;
    QString exportName;
    QList<int> orders;
    std::function<void(Controls&)> setUp;
};

class CertificatePrint : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    void execute(const QString& sql);
    std::vector<QStringList> rows(const QString& sql);
    // How many production batches carry a document's mark.
    int markedBatches();
    // The host's connection as the row builders take it.
    static hostdb::Connection& connection();

    // Prints orders with a layout through a new form; `setUp` fills the form as the user
    // would. Returns the export's status; the pages go to `pages`, the statements the host's
    // connection ran for the print (the host's preparation, then the export's) to `sent`, the
    // printer's position errors to `positionErrors`. The form stays in `form` until the next
    // print.
    int print(const QString& exportName, const QList<int>& orders,
              const std::function<void(Controls&)>& setUp = {});
    // Prints with a layout of the standalone form, which `setUp` fills as the user would; the
    // form stays in `standaloneForm` until the next print.
    int printStandalone(const QString& exportName,
                        const std::function<void(TF_CertificadoInspecaoAvulsa&)>& setUp);
    // Compares the pages with golden file `name`; a golden case writes nothing off its sheet.
    void expectGolden(const QString& name);
    // Prints each case, which must succeed, and compares its pages with its golden file.
    void expectGoldenCases(const std::vector<GoldenCase>& cases);

    // The company the next print chooses (0: the form's first).
    int empresa = 0;

    static host::test::TestInstallation* installation;
    static HostSession* session;
    PluginLibrary* plugin = nullptr;
    std::unique_ptr<TF_CertificadoInspecao, platform::ui::FreeDeleter> form;
    std::unique_ptr<TF_CertificadoInspecaoAvulsa, platform::ui::FreeDeleter> standaloneForm;
    platform::textprint::DisplayList pages;
    std::vector<SentStatement> sent;
    QStringList positionErrors;
    MessageBoxAnswerer answerer;
};

}  // namespace host::certificates::test
