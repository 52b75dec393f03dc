#pragma once

#include "platform/report/Controls.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform::report {

class Group;

enum class BandType {
    btPageHeader,    // top of every page
    btTitle,         // once, below the page header of the first page
    btColumnHeader,  // below the page header (and title) of every page
    btGroupHeader,   // when a group starts (and again on later pages when reprinted)
    btDetail,        // once per record
    btGroupFooter,   // when a group ends
    btSummary,       // once, after the last record
    btPageFooter,    // bottom of every page
};

// A horizontal strip of a page holding controls. Its height grows when a stretching control
// needs more.
class Band {
  public:
    Band(BandType type, QString name, Group* group = nullptr);
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandType Type() const { return type_; }
    const QString& Name() const { return name_; }
    Group* OwnerGroup() const { return group_; }

    double Height() const { return height_; }
    void SetHeight(double mm) { height_ = mm; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // Background of the whole band; invalid: none.
    const QColor& Color() const { return color_; }
    void SetColor(const QColor& color) { color_ = color; }

    // Adds a control of kind T named `name` at the end of the band's controls.
    template <class T>
    T& Add(const QString& name) {
        auto control = std::make_unique<T>(name);
        T& added = *control;
        added.setParent(this);
        controls_.push_back(std::move(control));
        return added;
    }
    // Removes (and destroys) a control; false when the band has none of that name.
    bool Remove(const QString& name);
    ReportControl* FindControl(const QString& name) const;
    const std::vector<std::unique_ptr<ReportControl>>& Controls() const { return controls_; }
    // The right edge of the rightmost control; 0 for an empty band.
    double ControlsRight() const;

    // Before the band is placed (it may hide itself, change its height or its controls) and
    // after it was placed.
    std::function<void(Band&)> BeforePrint;
    std::function<void(Band&)> AfterPrint;

  private:
    BandType type_;
    QString name_;
    Group* group_;
    double height_ = 5;
    bool visible_ = true;
    QColor color_;
    std::vector<std::unique_ptr<ReportControl>> controls_;
};

// Records that share a break value, framed by a header and a footer band.
class Group {
  public:
    // The bands are named `headerName` and `footerName`, or the group's name followed by
    // "Header" and "Footer".
    Group(QString name, QString breakName, const QString& headerName = {},
          const QString& footerName = {});
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    const QString& Name() const { return name_; }
    // The field whose change starts a new group.
    const QString& BreakName() const { return breakName_; }
    void SetBreakName(const QString& field) { breakName_ = field; }

    // Moves the whole group to the next page when it does not fit on what is left of this one
    // (a group longer than a page then starts on a fresh page and flows on).
    bool KeepTogether() const { return keepTogether_; }
    void SetKeepTogether(bool keep) { keepTogether_ = keep; }
    // Each group starts on a new page; read when the group starts, so events may switch it
    // while the report prints.
    bool NewPage() const { return newPage_; }
    void SetNewPage(bool newPage) { newPage_ = newPage; }
    // The header prints again at the top of every later page the group runs onto.
    bool ReprintOnSubsequentPage() const { return reprint_; }
    void SetReprintOnSubsequentPage(bool reprint) { reprint_ = reprint; }

    Band& Header() { return header_; }
    Band& Footer() { return footer_; }

  private:
    QString name_;
    QString breakName_;
    bool keepTogether_ = false;
    bool newPage_ = false;
    bool reprint_ = false;
    Band header_;
    Band footer_;
};

}  // namespace platform::report
