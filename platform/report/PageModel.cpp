/*
 * Name lookups over laid-out pages, each a linear scan that compares names exactly, letter case
 * included, and keeps the order of placement.
 */
#include "platform/report/PageModel.h"

namespace platform::report {

// The pointers lead into this page's own items, so they dangle once that vector is changed or the
// page is destroyed.
std::vector<const PageItem*> ReportPage::ItemsNamed(const QString& name) const {
    std::vector<const PageItem*> found;
    for (const PageItem& item : items)
        if (item.name == name) found.push_back(&item);
    return found;
}

// A text that printed empty gives the same result as no text.
QString ReportPage::TextOf(const QString& name) const {
    for (const PageItem& item : items)
        if (item.name == name && item.kind == ItemKind::Text) return item.text;
    return {};
}

QStringList ReportPage::BandOrder() const {
    QStringList names;
    for (const PageItem& item : items)
        if (item.kind == ItemKind::Band) names << item.name;
    return names;
}

QStringList PageModel::TextsOf(const QString& name) const {
    QStringList texts;
    for (const ReportPage& page : pages)
        for (const PageItem& item : page.items)
            if (item.name == name && item.kind == ItemKind::Text) texts << item.text;
    return texts;
}

}  // namespace platform::report
