#include "host/certificates/CommandLinePrint.h"

#include "host/HostSession.h"
#include "host/certificates/CertificateLayouts.h"
#include "host/certificates/HostCertificateForm.h"
#include "host/certificates/HostStandaloneCertificateForm.h"
#include "host/certificates/MessageBoxAnswerer.h"

#include "orvek/Exports.h"
#include "platform/core/DateTime.h"
#include "platform/textprint/PdfRenderer.h"
#include "platform/textprint/TextRenderer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Component.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

namespace host::certificates {

namespace {

const QString kPrint = QStringLiteral("print-certificate");
const QString kOrders = QStringLiteral("orders");
const QString kCompany = QStringLiteral("company");
const QString kDocument = QStringLiteral("document");
const QString kNumber = QStringLiteral("number");
const QString kCopies = QStringLiteral("copies");
const QString kIssueDate = QStringLiteral("issue-date");
const QString kSealTime = QStringLiteral("seal-time");
const QString kObservation = QStringLiteral("observation");
const QString kPdf = QStringLiteral("pdf");
const QString kText = QStringLiteral("text");
const QString kProduct = QStringLiteral("product");
const QString kField = QStringLiteral("field");

void say(const QString& text) {
    std::fprintf(stderr, "orvek-host: %s\n", qUtf8Printable(text));
}

bool positiveNumber(const QString& text, int& value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok && value > 0;
}

QStringList layoutNames(const QVector<CertificateLayout>& layouts) {
    QStringList names;
    for (const CertificateLayout& layout : layouts) names << layout.exportName;
    return names;
}

// "DESCRIPTION;WEIGHT;VOLUMES;KIND", numbers with a decimal point.
bool parseProduct(const QString& text, CommandLinePrint::Product& product) {
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() != 4) return false;
    bool pesoOk = false;
    bool volumeOk = false;
    product = {.descricao = parts[0].trimmed(),
               .peso = parts[1].trimmed().toDouble(&pesoOk),
               .volume = parts[2].trimmed().toDouble(&volumeOk),
               .natureza = parts[3].trimmed()};
    return pesoOk && volumeOk && !product.descricao.isEmpty();
}

// The standalone form's product lines and edits; on a mistake false with the reason.
bool parseStandalone(const QCommandLineParser& parser, CommandLinePrint& print, QString& error) {
    for (const QString& text : parser.values(kProduct)) {
        CommandLinePrint::Product product;
        if (!parseProduct(text, product)) {
            error = QStringLiteral(
                        "--product: \"%1\" is not DESCRIPTION;WEIGHT;VOLUMES;KIND, e.g. "
                        "\"CARNE BOVINA;100.5;4;CAIXAS\"")
                        .arg(text);
            return false;
        }
        print.products << product;
    }
    for (const QString& text : parser.values(kField)) {
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        bool ok = false;
        const int number = equals > 0 ? text.left(equals).trimmed().toInt(&ok) : 0;
        if (!ok || number < 2 || number > 15) {
            error = QStringLiteral("--field: \"%1\" is not N=TEXT with N from 2 to 15").arg(text);
            return false;
        }
        print.fields[number] = text.mid(equals + 1);
    }
    return true;
}

}  // namespace

QList<QCommandLineOption> commandLinePrintOptions() {
    return {
        {kPrint, QStringLiteral("print a certificate or guide layout (its export name) and exit"),
         QStringLiteral("EXPORT")},
        {kOrders, QStringLiteral("order numbers to print, separated by commas"),
         QStringLiteral("NUMBERS")},
        {kCompany, QStringLiteral("company of the orders (default 1)"), QStringLiteral("CODE")},
        {kDocument, QStringLiteral("certificado (default), adicional or guia"),
         QStringLiteral("KIND")},
        {kNumber, QStringLiteral("number of the document (default 1)"), QStringLiteral("N")},
        {kCopies, QStringLiteral("number of copies printed on the form (default 1)"),
         QStringLiteral("N")},
        {kIssueDate, QStringLiteral("issue date typed on the form"), QStringLiteral("DD/MM/YYYY")},
        {kSealTime, QStringLiteral("seal time typed on the form"), QStringLiteral("HH:MM")},
        {kObservation, QStringLiteral("observation of the document body"), QStringLiteral("TEXT")},
        {kPdf, QStringLiteral("write the printed pages to this PDF"), QStringLiteral("FILE")},
        {kText, QStringLiteral("write the printed pages as text (lines and columns)"),
         QStringLiteral("FILE")},
        {kProduct, QStringLiteral("a product line of a standalone layout (repeat for more lines)"),
         QStringLiteral("DESCRIPTION;WEIGHT;VOLUMES;KIND")},
        {kField, QStringLiteral("text of the standalone form's EditN (repeat for more edits)"),
         QStringLiteral("N=TEXT")},
    };
}

bool wantsCommandLinePrint(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--print-certificate") == 0 ||
            std::strncmp(argv[i], "--print-certificate=", 20) == 0)
            return true;
    }
    return false;
}

bool parseCommandLinePrint(const QCommandLineParser& parser, CommandLinePrint& print,
                           QString& error) {
    print.exportName = parser.value(kPrint).trimmed();
    const QStringList standaloneNames = layoutNames(standaloneFormLayouts());
    print.standalone = standaloneNames.contains(print.exportName);
    if (!print.standalone && !layoutNames(inspectionFormLayouts()).contains(print.exportName)) {
        error = QStringLiteral(
                    "--print-certificate: \"%1\" is not a layout of the inspection-"
                    "certificate form or of the standalone one; one of:\n  %2")
                    .arg(print.exportName, (layoutNames(inspectionFormLayouts()) + standaloneNames)
                                               .join(QStringLiteral("\n  ")));
        return false;
    }
    print.observation = parser.value(kObservation);
    print.pdfFile = parser.value(kPdf);
    print.textFile = parser.value(kText);
    if (print.pdfFile.isEmpty() && print.textFile.isEmpty()) {
        error = QStringLiteral("give --pdf FILE and/or --text FILE for the printed pages");
        return false;
    }
    if (print.standalone) return parseStandalone(parser, print, error);
    if (!parser.isSet(kOrders)) {
        error =
            QStringLiteral("--orders: give the order numbers to print, e.g. --orders 10001,10002");
        return false;
    }
    print.orders.clear();
    for (const QString& part : parser.value(kOrders).split(QLatin1Char(','))) {
        int order = 0;
        if (!positiveNumber(part, order)) {
            error = QStringLiteral("--orders: \"%1\" is not an order number").arg(part.trimmed());
            return false;
        }
        if (!print.orders.contains(order)) print.orders << order;
    }
    if (parser.isSet(kCompany) && !positiveNumber(parser.value(kCompany), print.company)) {
        error =
            QStringLiteral("--company: \"%1\" is not a company code").arg(parser.value(kCompany));
        return false;
    }
    if (parser.isSet(kDocument)) {
        const QString kind = parser.value(kDocument).trimmed().toLower();
        const QStringList kinds = {QStringLiteral("guia"), QStringLiteral("certificado"),
                                   QStringLiteral("adicional")};
        print.document = static_cast<int>(kinds.indexOf(kind));
        if (print.document < 0) {
            error = QStringLiteral("--document: \"%1\" is none of certificado, adicional, guia")
                        .arg(parser.value(kDocument));
            return false;
        }
    }
    if (parser.isSet(kNumber) && !positiveNumber(parser.value(kNumber), print.number)) {
        error =
            QStringLiteral("--number: \"%1\" is not a document number").arg(parser.value(kNumber));
        return false;
    }
    if (parser.isSet(kCopies) && !positiveNumber(parser.value(kCopies), print.copies)) {
        error =
            QStringLiteral("--copies: \"%1\" is not a number of copies").arg(parser.value(kCopies));
        return false;
    }
    if (parser.isSet(kIssueDate)) {
        print.issueDate = QDate::fromString(parser.value(kIssueDate), QStringLiteral("dd/MM/yyyy"));
        if (!print.issueDate.isValid()) {
            error = QStringLiteral("--issue-date: \"%1\" is not a date DD/MM/YYYY")
                        .arg(parser.value(kIssueDate));
            return false;
        }
    }
    if (parser.isSet(kSealTime)) {
        print.sealTime = QTime::fromString(parser.value(kSealTime), QStringLiteral("HH:mm"));
        if (!print.sealTime.isValid()) {
            error = QStringLiteral("--seal-time: \"%1\" is not a time HH:MM")
                        .arg(parser.value(kSealTime));
            return false;
        }
    }
    return true;
}

namespace {

// The pages to the PDF and text files asked for; false (said) when one cannot be written.
bool writePages(const platform::textprint::DisplayList& pages, const CommandLinePrint& print) {
    if (!print.pdfFile.isEmpty() &&
        !platform::textprint::WritePdf(pages, print.pdfFile, QStringLiteral("Certificado"))) {
        say(QStringLiteral("cannot write %1").arg(print.pdfFile));
        return false;
    }
    if (!print.textFile.isEmpty()) {
        QFile file(print.textFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(platform::textprint::RenderText(pages).toUtf8()) < 0) {
            say(QStringLiteral("cannot write %1").arg(print.textFile));
            return false;
        }
    }
    return true;
}

// What a print function gives for a request the form cannot take (exit code 2).
constexpr int kWrongRequest = -100;

// The inspection-certificate form with the orders chosen and filled as asked, printed; the
// export's status (or kWrongRequest, said), the pages in `pages`.
int printInspectionForm(HostSession& session, PluginLibrary* plugin, const CommandLinePrint& print,
                        platform::textprint::DisplayList& pages) {
    std::unique_ptr<TF_CertificadoInspecao, platform::ui::FreeDeleter> form(
        platform::ui::CreateForm<TF_CertificadoInspecao>(
            nullptr, session.database(), inspectionFormLayouts(),
            [plugin](const QString& name) { return printExportOf(plugin, name); }));
    TF_CertificadoInspecao::Controls& c = form->controls;
    if (!form->SelectCompany(print.company)) {
        say(QStringLiteral("--company: the user may not work in company %1").arg(print.company));
        return kWrongRequest;
    }
    c.edDataInicial->SetDateValue(QDate(1900, 1, 1));
    c.edDataFinal->SetDateValue(QDate(2999, 12, 31));
    form->Pesquisa();
    const QList<int> missing = form->SelectOrders(print.orders);
    if (!missing.isEmpty()) {
        QStringList numbers;
        for (int number : missing) numbers << QString::number(number);
        say(QStringLiteral("--orders: company %1 has no order %2")
                .arg(print.company)
                .arg(numbers.join(QStringLiteral(", "))));
        return kWrongRequest;
    }
    form->SelectLayout(print.exportName);
    c.AdrockRadioGroup1->SetItemIndex(print.document);
    c.edNumeroDocumento->SetValue(print.number);
    c.edVias->SetValue(print.copies);
    if (print.issueDate.isValid()) c.edit_data_emissao->SetDateValue(print.issueDate);
    if (print.sealTime.isValid()) c.AdrockDateTimeEdit3->SetTimeValue(print.sealTime);
    c.Memo1->SetText(print.observation);
    form->output = [&pages](const platform::textprint::DisplayList& printed) { pages = printed; };
    return form->Imprime(false);
}

// The standalone form typed as asked and printed; the export's status, the pages in `pages`.
int printStandalone(HostSession& session, PluginLibrary* plugin, const CommandLinePrint& print,
                    platform::textprint::DisplayList& pages) {
    const QVector<CertificateLayout> layouts = standaloneFormLayouts();
    std::unique_ptr<TF_CertificadoInspecaoAvulsa, platform::ui::FreeDeleter> form(
        platform::ui::CreateForm<TF_CertificadoInspecaoAvulsa>(
            nullptr, session.database(), layouts,
            [plugin](const QString& name) { return printExportOf(plugin, name); }));
    form->cbLayout->SetItemIndex(static_cast<int>(layoutNames(layouts).indexOf(print.exportName)));
    for (auto field = print.fields.cbegin(); field != print.fields.cend(); ++field)
        form->Edits(field.key())->SetText(field.value());
    for (const CommandLinePrint::Product& product : print.products)
        form->AdicionaProduto(product.descricao, product.peso, product.volume, product.natureza);
    form->Memo1Control->SetText(print.observation);
    form->output = [&pages](const platform::textprint::DisplayList& printed) { pages = printed; };
    return form->Imprime(false);
}

}  // namespace

int runCommandLinePrint(HostSession& session, const CommandLinePrint& print) {
    LoadedLibrary* orderdesk = nullptr;
    for (LoadedLibrary& library : session.libraries()) {
        if (library.known->name == QLatin1String("orderdesk")) orderdesk = &library;
    }
    if (!orderdesk || !orderdesk->usable()) {
        say(orderdesk ? orderdesk->note : QStringLiteral("liborderdesk.so was not loaded"));
        return 1;
    }
    PluginLibrary* plugin = orderdesk->library.get();
    if (!plugin->hasExport(print.exportName)) {
        say(QStringLiteral("%1 does not export %2 (that layout is not built yet)")
                .arg(plugin->path(), print.exportName));
        return 1;
    }

    MessageBoxAnswerer answerer;
    answerer.onMessage = [](const QString& message) { say(message); };
    platform::textprint::DisplayList pages;
    int status = ORVEK_FAILED;
    try {
        status = print.standalone ? printStandalone(session, plugin, print, pages)
                                  : printInspectionForm(session, plugin, print, pages);
    } catch (const std::exception& error) {
        say(QString::fromUtf8(error.what()));
        return 1;
    }
    if (status == kWrongRequest) return 2;
    if (status != ORVEK_OK) {
        if (status == ORVEK_ABORTED)
            say(QStringLiteral("the layout refused to print; nothing was printed"));
        return 1;
    }
    if (pages.empty()) {
        say(QStringLiteral("the layout printed no page"));
        return 1;
    }
    if (!writePages(pages, print)) return 1;
    std::fprintf(stderr, "orvek-host: printed %d page(s) of %s\n", static_cast<int>(pages.size()),
                 qUtf8Printable(print.exportName));
    return 0;
}

}  // namespace host::certificates
