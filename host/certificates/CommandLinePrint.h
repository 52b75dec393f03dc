#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTime>

class QCommandLineOption;
class QCommandLineParser;

namespace host {
class HostSession;
}

namespace host::certificates {

// orvek-host --print-certificate EXPORT --orders 10001,10002 [--company 1]
//            [--document certificado|adicional|guia] [--number N] [--copies N]
//            [--issue-date DD/MM/AAAA] [--seal-time HH:MM] [--observation TEXT]
//            [--pdf FILE] [--text FILE]
// Prints the orders (by order number) with a layout of the inspection-certificate form,
// through the same form and export a user's print takes, to a PDF and/or a text rendering
// (one page per sheet, the lines and columns of the printer), without a display.
//
// orvek-host --print-certificate EXPORT [--product "DESCRIPTION;WEIGHT;VOLUMES;KIND"]...
//            [--field N=TEXT]... [--observation TEXT] [--pdf FILE] [--text FILE]
// With a layout of the standalone-certificate form: the product lines and the edits
// (Edit2 ... Edit15) typed on that form, the observation in its memo.
struct CommandLinePrint {
    QString exportName;
    QList<int> orders;
    int company = 1;
    // AdrockRadioGroup1: 0 guide, 1 certificate, 2 additional certificate; -1: what the layout
    // prints (the guide for a guide layout, the certificate otherwise).
    int document = -1;
    int number = 1;
    int copies = 1;
    QDate issueDate;  // invalid: none typed
    QTime sealTime;   // invalid: none typed
    QString observation;
    // A layout of the standalone form: what is typed on it.
    bool standalone = false;
    struct Product {
        QString descricao;
        double peso = 0;
        double volume = 0;
        QString natureza;
    };
    QList<Product> products;
    QMap<int, QString> fields;  // EditN's text by N
    QString pdfFile;
    QString textFile;
};

// The options of the mode, for the host's parser.
QList<QCommandLineOption> commandLinePrintOptions();
// True when the command line asks for this mode (looked up before the application exists,
// to choose a platform without a display).
bool wantsCommandLinePrint(int argc, char** argv);
// Reads and checks the options; on a mistake returns false with the reason in `error`.
bool parseCommandLinePrint(const QCommandLineParser& parser, CommandLinePrint& print,
                           QString& error);
// Runs the print on the session's connection and loaded orderdesk. Messages (in Portuguese)
// go to stderr.
// Returns the process's exit code: 0 printed, 1 the print failed, 2 a wrong request.
int runCommandLinePrint(HostSession& session, const CommandLinePrint& print);

}  // namespace host::certificates
