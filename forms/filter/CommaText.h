#pragma once
// A list of names as one comma-separated text, the way the filter state keeps the chosen order:
// items holding a blank, a comma or a double quote are enclosed in double quotes (inner quotes
// doubled); reading splits at commas outside quotes and takes the quotes off.

#include <QString>
#include <QStringList>

namespace forms {

QString ToCommaText(const QStringList& items);
QStringList FromCommaText(const QString& text);

}  // namespace forms
