#pragma once

#include "platform/core/Clock.h"
#include "platform/report/MemoryReportData.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '[' << texts.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace report_test {

// One application object for the whole test binary (fonts and widgets need it).
inline void EnsureApp() {
    if (QApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "report_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

inline QDateTime FixedNow() {
    return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9));
}

// Qt application and a fixed clock for every test.
class ReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureApp();
        platform::core::Clock::set([] { return FixedNow(); });
    }
    void TearDown() override { platform::core::Clock::reset(); }
};

// The bands of every page, in the order they were placed.
inline std::vector<QStringList> BandsPerPage(const platform::report::PageModel& model) {
    std::vector<QStringList> pages;
    for (const auto& page : model.pages) pages.push_back(page.BandOrder());
    return pages;
}

inline std::vector<QStringList> Split(std::initializer_list<const char*> pages) {
    std::vector<QStringList> result;
    for (const char* page : pages)
        result.push_back(QString::fromUtf8(page).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    return result;
}

}  // namespace report_test
