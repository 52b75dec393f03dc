/*
 * Runs one certificate or guide print from the command line, with no user at the screen. The
 * options are declared for the host's parser, read into a CommandLinePrint, and then played onto
 * one of two forms as if typed there. The layout name alone decides which form: inspection layouts
 * need orders, standalone ones take product lines and edit texts. The form hands its printed pages
 * to a callback that copies them out, and they reach the PDF and text files only after the print
 * has reported success. Parsing must succeed before the run, which relies on the ranges checked
 * there.
 */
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

// Option names without their leading dashes, shared by the declarations and the lookups so that
// the two cannot drift apart. wantsCommandLinePrint spells the first one out again and has to
// change with it.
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

// The text goes through "%s" rather than serving as the format, so a percent sign in a file name
// or message is printed as it is.
void say(const QString& text) {
    std::fprintf(stderr, "orvek-host: %s\n", qUtf8Printable(text));
}

// Blanks around the number are accepted: " 12 " gives 12. An empty text, "0", "-3" or a number too
// large for an int gives false, and `value` is overwritten even then, so a caller must not go on
// with it after a failure.
bool positiveNumber(const QString& text, int& value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok && value > 0;
}

// Keeps the order of `layouts`, because printStandalone uses a position in this list as the combo
// box's item index.
QStringList layoutNames(const QVector<CertificateLayout>& layouts) {
    QStringList names;
    for (const CertificateLayout& layout : layouts) names << layout.exportName;
    return names;
}

// "DESCRIPTION;WEIGHT;VOLUMES;KIND", numbers with a decimal point.
bool parseProduct(const QString& text, CommandLinePrint::Product& product) {
    // Exactly four parts are needed, so a description cannot itself hold a semicolon. "CARNE
    // BOVINA;100.5;4;CAIXAS" gives weight 100.5 and volume 4.
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() != 4) return false;
    bool pesoOk = false;
    bool volumeOk = false;
    product = {.descricao = parts[0].trimmed(),
               .peso = parts[1].trimmed().toDouble(&pesoOk),
               .volume = parts[2].trimmed().toDouble(&volumeOk),
               .natureza = parts[3].trimmed()};
    // The kind may be left empty; the description may not.
    return pesoOk && volumeOk && !product.descricao.isEmpty();
}

// The standalone form's product lines and edits; on a mistake false with the reason.
bool parseStandalone(const QCommandLineParser& parser, CommandLinePrint& print, QString& error) {
    // values() returns each occurrence of a repeated option in command-line order, which becomes
    // the order of the product lines on the form.
    for (const QString& text : parser.values(kProduct)) {
        CommandLinePrint::Product product;
        if (!parseProduct(text, product)) {
            error = QStringLiteral(
                        "--product: \"%1\" não é DESCRIÇÃO;PESO;VOLUMES;NATUREZA, por exemplo "
                        "\"CARNE BOVINA;100.5;4;CAIXAS\"")
                        .arg(text);
            return false;
        }
        print.products << product;
    }
    for (const QString& text : parser.values(kField)) {
        // Only the first "=" separates, so "5=A=B" puts "A=B" in Edit5. The text after it is kept
        // untrimmed and may be empty, which clears the edit.
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        bool ok = false;
        // With no "=", or with nothing before it, `ok` stays false and the check below rejects the
        // text.
        const int number = equals > 0 ? text.left(equals).trimmed().toInt(&ok) : 0;
        // printStandalone passes the number to the form's Edits() without a check of its own, so
        // this range is what keeps it within Edit2 to Edit15.
        if (!ok || number < 2 || number > 15) {
            error = QStringLiteral("--field: \"%1\" não é N=TEXTO com N de 2 a 15").arg(text);
            return false;
        }
        // Giving the same N twice keeps the last text.
        print.fields[number] = text.mid(equals + 1);
    }
    return true;
}

}  // namespace

// Each option names its value, which makes the parser require one. No default is given to the
// parser: an option left out reads as an empty string or as not set, and the defaults stay in
// CommandLinePrint's initialisers. The defaults quoted in the help texts must follow those.
QList<QCommandLineOption> commandLinePrintOptions() {
    return {
        {kPrint,
         QStringLiteral("imprime um layout de certificado ou guia (o nome da sua exportação) e "
                        "sai"),
         QStringLiteral("EXPORTAÇÃO")},
        {kOrders, QStringLiteral("números dos pedidos a imprimir, separados por vírgulas"),
         QStringLiteral("NÚMEROS")},
        {kCompany, QStringLiteral("empresa dos pedidos (padrão 1)"), QStringLiteral("CÓDIGO")},
        {kDocument,
         QStringLiteral("certificado, adicional ou guia (padrão: o documento que o layout "
                        "imprime)"),
         QStringLiteral("TIPO")},
        {kNumber, QStringLiteral("número do documento (padrão 1)"), QStringLiteral("N")},
        {kCopies, QStringLiteral("número de vias impressas no formulário (padrão 1)"),
         QStringLiteral("N")},
        {kIssueDate, QStringLiteral("data de emissão digitada no formulário"),
         QStringLiteral("DD/MM/AAAA")},
        {kSealTime, QStringLiteral("hora do lacre digitada no formulário"),
         QStringLiteral("HH:MM")},
        {kObservation, QStringLiteral("observação do corpo do documento"), QStringLiteral("TEXTO")},
        {kPdf, QStringLiteral("grava as páginas impressas neste PDF"), QStringLiteral("ARQUIVO")},
        {kText, QStringLiteral("grava as páginas impressas como texto (linhas e colunas)"),
         QStringLiteral("ARQUIVO")},
        {kProduct,
         QStringLiteral("uma linha de produto de um layout avulso (repita para mais linhas)"),
         QStringLiteral("DESCRIÇÃO;PESO;VOLUMES;NATUREZA")},
        {kField, QStringLiteral("texto do EditN do formulário avulso (repita para mais edits)"),
         QStringLiteral("N=TEXTO")},
    };
}

// Looks at the raw arguments, since no parser can be relied on this early. Both spellings count,
// "--print-certificate X" and "--print-certificate=X"; the 20 is the length of the second prefix
// with its "=", so a longer option name that merely starts alike does not match.
bool wantsCommandLinePrint(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--print-certificate") == 0 ||
            std::strncmp(argv[i], "--print-certificate=", 20) == 0)
            return true;
    }
    return false;
}

// Checks what can be checked without the database or the library, stopping at the first mistake.
// `print` may be partly filled when this returns false, so it is to be used only after true.
bool parseCommandLinePrint(const QCommandLineParser& parser, CommandLinePrint& print,
                           QString& error) {
    print.exportName = parser.value(kPrint).trimmed();
    // Every layout the forms know, exported or not: a layout the library does not export yet
    // is told apart when the library is loaded.
    const QStringList standaloneNames = layoutNames(standaloneFormLayouts(nullptr));
    // The null plugin asks for the layouts without a library, as none is needed to check a name.
    const QStringList inspectionNames = layoutNames(inspectionFormLayouts(nullptr));
    print.standalone = standaloneNames.contains(print.exportName);
    if (!print.standalone && !inspectionNames.contains(print.exportName)) {
        error = QStringLiteral(
                    "--print-certificate: \"%1\" não é um layout do formulário de certificado "
                    "de inspeção nem do avulso; um destes:\n  %2")
                    .arg(print.exportName,
                         (inspectionNames + standaloneNames).join(QStringLiteral("\n  ")));
        return false;
    }
    print.observation = parser.value(kObservation);
    print.pdfFile = parser.value(kPdf);
    print.textFile = parser.value(kText);
    // Without an output file the print would leave no result, so at least one is required for both
    // kinds of layout.
    if (print.pdfFile.isEmpty() && print.textFile.isEmpty()) {
        error =
            QStringLiteral("informe --pdf ARQUIVO e/ou --text ARQUIVO para as páginas impressas");
        return false;
    }
    // The options below belong to the inspection form; with a standalone layout they are neither
    // checked nor used.
    if (print.standalone) return parseStandalone(parser, print, error);
    if (!parser.isSet(kOrders)) {
        error = QStringLiteral(
            "--orders: informe os números dos pedidos a imprimir, por exemplo "
            "--orders 10001,10002");
        return false;
    }
    print.orders.clear();
    // An empty part is an error too, so "10001,,10002" and a trailing comma are refused.
    for (const QString& part : parser.value(kOrders).split(QLatin1Char(','))) {
        int order = 0;
        if (!positiveNumber(part, order)) {
            error =
                QStringLiteral("--orders: \"%1\" não é um número de pedido").arg(part.trimmed());
            return false;
        }
        // A repeated order is dropped and the first place kept: "10002,10001,10002" gives 10002,
        // 10001.
        if (!print.orders.contains(order)) print.orders << order;
    }
    // An option that was not given skips its check and leaves the struct's default, here company
    // 1.
    if (parser.isSet(kCompany) && !positiveNumber(parser.value(kCompany), print.company)) {
        error = QStringLiteral("--company: \"%1\" não é um código de empresa")
                    .arg(parser.value(kCompany));
        return false;
    }
    if (parser.isSet(kDocument)) {
        const QString kind = parser.value(kDocument).trimmed().toLower();
        // The position in this list is the item index of AdrockRadioGroup1, so the order matters:
        // "guia" is 0, "certificado" 1 and "adicional" 2. An unknown word gives -1, which the
        // check below turns into an error before it could pass for "not asked".
        const QStringList kinds = {QStringLiteral("guia"), QStringLiteral("certificado"),
                                   QStringLiteral("adicional")};
        print.document = static_cast<int>(kinds.indexOf(kind));
        if (print.document < 0) {
            error = QStringLiteral("--document: \"%1\" não é certificado, adicional nem guia")
                        .arg(parser.value(kDocument));
            return false;
        }
    }
    if (parser.isSet(kNumber) && !positiveNumber(parser.value(kNumber), print.number)) {
        error = QStringLiteral("--number: \"%1\" não é um número de documento")
                    .arg(parser.value(kNumber));
        return false;
    }
    if (parser.isSet(kCopies) && !positiveNumber(parser.value(kCopies), print.copies)) {
        error =
            QStringLiteral("--copies: \"%1\" não é um número de vias").arg(parser.value(kCopies));
        return false;
    }
    if (parser.isSet(kIssueDate)) {
        // In Qt's date format "MM" is the month, while "mm" in the time format further down is the
        // minute. A day that does not exist, such as 31/02/2024, gives an invalid date.
        print.issueDate = QDate::fromString(parser.value(kIssueDate), QStringLiteral("dd/MM/yyyy"));
        if (!print.issueDate.isValid()) {
            error = QStringLiteral("--issue-date: \"%1\" não é uma data DD/MM/AAAA")
                        .arg(parser.value(kIssueDate));
            return false;
        }
    }
    if (parser.isSet(kSealTime)) {
        print.sealTime = QTime::fromString(parser.value(kSealTime), QStringLiteral("HH:mm"));
        if (!print.sealTime.isValid()) {
            error = QStringLiteral("--seal-time: \"%1\" não é uma hora HH:MM")
                        .arg(parser.value(kSealTime));
            return false;
        }
    }
    return true;
}

namespace {

// The pages to the PDF and text files asked for; false (said) when one cannot be written.
bool writePages(const platform::textprint::DisplayList& pages, const CommandLinePrint& print) {
    // The PDF is written first. If it fails the text file is not attempted, and if the text file
    // fails the finished PDF stays on disk.
    if (!print.pdfFile.isEmpty() &&
        !platform::textprint::WritePdf(pages, print.pdfFile, QStringLiteral("Certificado"))) {
        say(QStringLiteral("não foi possível gravar %1").arg(print.pdfFile));
        return false;
    }
    if (!print.textFile.isEmpty()) {
        QFile file(print.textFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(platform::textprint::RenderText(pages).toUtf8()) < 0) {
            say(QStringLiteral("não foi possível gravar %1").arg(print.textFile));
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
    // The form is freed on each return below, including the refusals. The lambda lets the form
    // find a layout's export in the library by name.
    std::unique_ptr<TF_CertificadoInspecao, platform::ui::FreeDeleter> form(
        platform::ui::CreateForm<TF_CertificadoInspecao>(
            nullptr, session.database(), inspectionFormLayouts(plugin),
            [plugin](const QString& name) { return printExportOf(plugin, name); }));
    TF_CertificadoInspecao::Controls& c = form->controls;
    // The company comes before the search, because the orders are listed per company.
    if (!form->SelectCompany(print.company)) {
        say(QStringLiteral("--company: o usuário não pode trabalhar na empresa %1")
                .arg(print.company));
        return kWrongRequest;
    }
    // The order search is limited to a delivery period. This one is wide enough that an order is
    // found by its number whatever its usual delivery date.
    c.edDataInicial->SetDateValue(QDate(1900, 1, 1));
    c.edDataFinal->SetDateValue(QDate(2999, 12, 31));
    form->Pesquisa();
    // SelectOrders returns the numbers it could not find. A single missing one refuses the whole
    // request, so a print never goes out with fewer orders than asked.
    const QList<int> missing = form->SelectOrders(print.orders);
    if (!missing.isEmpty()) {
        QStringList numbers;
        for (int number : missing) numbers << QString::number(number);
        say(QStringLiteral("--orders: a empresa %1 não tem o pedido %2")
                .arg(print.company)
                .arg(numbers.join(QStringLiteral(", "))));
        return kWrongRequest;
    }
    // The document follows the layout unless one is asked for; a guide layout prints only
    // the guide, a certificate layout only certificates.
    form->SelectLayout(print.exportName);
    if (print.document >= 0) {
        const bool guide = form->LayoutIsGuide(print.exportName);
        // Document 0 is the guide. Asking for "adicional" (2) with a guide layout compares false
        // with true and is refused; "certificado" (1) with a certificate layout compares false
        // with false and passes.
        if ((print.document == 0) != guide) {
            say(QStringLiteral("--document: o layout %1 imprime só %2")
                    .arg(print.exportName, guide ? QStringLiteral("a guia de trânsito")
                                                 : QStringLiteral("certificados")));
            return kWrongRequest;
        }
        // Set after SelectLayout, so that the document asked for replaces the one that came with
        // the layout.
        c.AdrockRadioGroup1->SetItemIndex(print.document);
    }
    c.edNumeroDocumento->SetValue(print.number);
    c.edVias->SetValue(print.copies);
    // A date or time not given leaves the form's own value in place.
    if (print.issueDate.isValid()) c.edit_data_emissao->SetDateValue(print.issueDate);
    if (print.sealTime.isValid()) c.AdrockDateTimeEdit3->SetTimeValue(print.sealTime);
    c.Memo1->SetText(print.observation);
    // Must be set before Imprime. The pages are copied into the caller's list, which outlives the
    // form, so they remain after the form is freed.
    form->output = [&pages](const platform::textprint::DisplayList& printed) { pages = printed; };
    return form->Imprime(false);
}

// The standalone form typed as asked and printed; the export's status, the pages in `pages`.
int printStandalone(HostSession& session, PluginLibrary* plugin, const CommandLinePrint& print,
                    platform::textprint::DisplayList& pages) {
    // The same list builds the form and gives the index below, so both see the layouts in one
    // order.
    const QVector<CertificateLayout> layouts = standaloneFormLayouts(plugin);
    std::unique_ptr<TF_CertificadoInspecaoAvulsa, platform::ui::FreeDeleter> form(
        platform::ui::CreateForm<TF_CertificadoInspecaoAvulsa>(
            nullptr, session.database(), layouts,
            [plugin](const QString& name) { return printExportOf(plugin, name); }));
    form->cbLayout->SetItemIndex(static_cast<int>(layoutNames(layouts).indexOf(print.exportName)));
    for (auto field = print.fields.cbegin(); field != print.fields.cend(); ++field)
        form->Edits(field.key())->SetText(field.value());
    // Each product goes through the form's own method for adding a line instead of being written
    // to its data directly.
    for (const CommandLinePrint::Product& product : print.products)
        form->AdicionaProduto(product.descricao, product.peso, product.volume, product.natureza);
    form->Memo1Control->SetText(print.observation);
    form->output = [&pages](const platform::textprint::DisplayList& printed) { pages = printed; };
    return form->Imprime(false);
}

}  // namespace

// Goes from the cheapest check to the print: library, export, form, pages, files. Each failure
// ends the run with its exit code, and files are touched only at the end.
int runCommandLinePrint(HostSession& session, const CommandLinePrint& print) {
    LoadedLibrary* orderdesk = nullptr;
    // Iterates by reference because the address is kept; the session goes on owning the library.
    for (LoadedLibrary& library : session.libraries()) {
        if (library.known->name == QLatin1String("orderdesk")) orderdesk = &library;
    }
    // The two cases get different messages: a library that was found but cannot be used explains
    // itself in its note, while one not in the list is reported as not loaded.
    if (!orderdesk || !orderdesk->usable()) {
        say(orderdesk ? orderdesk->note : QStringLiteral("liborderdesk.so não foi carregada"));
        return 1;
    }
    PluginLibrary* plugin = orderdesk->library.get();
    // Parsing accepts layouts this library may not export, so this is where such a name is
    // stopped, before a form is created.
    if (!plugin->hasExport(print.exportName)) {
        say(QStringLiteral("%1 não exporta %2 (esse layout ainda não foi construído)")
                .arg(plugin->path(), print.exportName));
        return 1;
    }

    // Declared ahead of the form and kept to the end of the function, so it is in place for the
    // whole print. The messages it passes on go to stderr.
    MessageBoxAnswerer answerer;
    answerer.onMessage = [](const QString& message) { say(message); };
    platform::textprint::DisplayList pages;
    // Starts as failed, so only a status returned by a print function can count as success.
    int status = ORVEK_FAILED;
    try {
        status = print.standalone ? printStandalone(session, plugin, print, pages)
                                  : printInspectionForm(session, plugin, print, pages);
    } catch (const std::exception& error) {
        say(QString::fromUtf8(error.what()));
        return 1;
    }
    // Has to come before the general test below, which would turn a wrong request into exit code
    // 1. The reason has already been said.
    if (status == kWrongRequest) return 2;
    if (status != ORVEK_OK) {
        if (status == ORVEK_ABORTED)
            say(QStringLiteral("o layout recusou a impressão; nada foi impresso"));
        return 1;
    }
    // A print can report success and still deliver no pages. That counts as a failure, and testing
    // it here keeps an empty PDF or text file from being written.
    if (pages.empty()) {
        say(QStringLiteral("o layout não imprimiu nenhuma página"));
        return 1;
    }
    if (!writePages(pages, print)) return 1;
    say(QStringLiteral("%1 página(s) de %2 impressa(s)").arg(pages.size()).arg(print.exportName));
    return 0;
}

}  // namespace host::certificates
