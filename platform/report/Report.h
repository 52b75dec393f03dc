#pragma once
// A banded report: a page setup, bands of controls, nested groups over the rows of a data
// pipeline, and the events the system's code hangs on them. Generate() lays it out into a
// page model; Print() sends it to the screen, a printer or a PDF file.

#include "platform/report/Band.h"
#include "platform/report/PageModel.h"
#include "platform/report/PageSetup.h"
#include "platform/report/ReportData.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform::report {

enum class DeviceType { dtScreen, dtPrinter, dtPDF };

class Report {
  public:
    explicit Report(QString name = QStringLiteral("Report"));
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& Name() const { return name_; }
    PageSetup& Page() { return page_; }
    const PageSetup& Page() const { return page_; }
    // The document's name: preview caption, print job and PDF title.
    const QString& Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    ReportData* DataPipeline() const { return data_; }
    void SetDataPipeline(ReportData* data) { data_ = data; }
    // Without rows, false gives no page at all; true prints the page bands and the summary.
    bool PrintIfEmpty() const { return printIfEmpty_; }
    void SetPrintIfEmpty(bool print) { printIfEmpty_ = print; }

    // One band of each kind except groups; adding a kind again gives the band already there.
    Band& AddBand(BandType type, const QString& name);
    Band* FindBand(BandType type) const;
    // Groups nest in the order they are added: the first is the outermost.
    Group& AddGroup(const QString& name, const QString& breakName, const QString& headerName = {},
                    const QString& footerName = {});
    const std::vector<std::unique_ptr<Group>>& Groups() const { return groups_; }
    Group* FindGroup(const QString& name) const;
    // Every band, in the order they print on a page.
    std::vector<Band*> AllBands() const;
    ReportControl* FindControl(const QString& name) const;
    template <class T>
    T* Control(const QString& name) const {
        return dynamic_cast<T*>(FindControl(name));
    }

    // Before the layout starts (each Generate) and after it ends.
    std::function<void(Report&)> BeforePrint;
    std::function<void(Report&)> AfterPrint;

    // While the report is laid out: the page being filled (1-based); 0 outside a layout.
    int PageNo() const { return pageNo_; }

    // Lays the report out from the first row. Raises EReportError for a field the rows lack.
    PageModel Generate();

    DeviceType Device() const { return device_; }
    void SetDevice(DeviceType device) { device_ = device; }
    // For dtPrinter: ask the user first (through the print dialog runner of Output.h).
    bool ShowPrintDialog() const { return showPrintDialog_; }
    void SetShowPrintDialog(bool show) { showPrintDialog_ = show; }
    // For dtPDF: the file written.
    const QString& TextFileName() const { return fileName_; }
    void SetTextFileName(const QString& fileName) { fileName_ = fileName; }

    // Generates and sends the pages to the device: the preview runner for the screen, the
    // printer (false when the print dialog was cancelled) or the PDF file (false when it
    // cannot be written).
    bool Print();

    // Used by the layout.
    void setPageNo(int page) { pageNo_ = page; }

  private:
    QString name_;
    QString title_;
    PageSetup page_;
    ReportData* data_ = nullptr;
    bool printIfEmpty_ = true;
    std::vector<std::unique_ptr<Band>> bands_;
    std::vector<std::unique_ptr<Group>> groups_;
    int pageNo_ = 0;
    DeviceType device_ = DeviceType::dtScreen;
    bool showPrintDialog_ = true;
    QString fileName_;
};

}  // namespace platform::report
