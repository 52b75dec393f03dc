#pragma once

#include <QString>
#include <QVector>

namespace host {

// What a host can call in each library: screens (two arguments, the second the modal flag)
// and documents (printed from one of the host's own forms).
enum class ExportKind { Screen, Document };

struct KnownExport {
    QString symbol;   // the exported name, spelled as the library exports it
    QString caption;  // the menu entry
    QString group;    // the submenu; empty for the library menu itself
    ExportKind kind;
};

struct KnownLibrary {
    QString name;   // "orderdesk" -> liborderdesk.so
    QString title;  // the menu title
    QVector<KnownExport> exports;

    QString fileName() const { return QStringLiteral("lib") + name + QStringLiteral(".so"); }
};

// The three libraries and every export a host knows of, in menu order.
const QVector<KnownLibrary>& knownLibraries();

}  // namespace host
