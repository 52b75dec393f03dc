/*
 * Lays out a container's widgets by cutting docked strips off its rectangle and giving what is
 * left to the client-aligned ones. setGeometry asks Collect for one alignment at a time and
 * shrinks a shared remaining rectangle after each strip, so top and bottom strips get the corners
 * and left and right ones fit between them. sizeHint walks the same items and adds up what they
 * would need.
 */
#include "platform/ui/AlignLayout.h"

#include "platform/ui/Control.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace platform::ui {

namespace {

struct Placed {
    QLayoutItem* item;
    Control* control;
};

int NaturalWidth(const Placed& p) {
    return p.control && p.control->Width() >= 0 ? p.control->Width() : p.item->sizeHint().width();
}
int NaturalHeight(const Placed& p) {
    return p.control && p.control->Height() >= 0 ? p.control->Height()
                                                 : p.item->sizeHint().height();
}

// Hidden widgets make their item empty and are left out, so a hidden docked control gives its
// strip back. An alignment other than alNone implies a control, which lets the sort comparators in
// setGeometry dereference it untested.
std::vector<Placed> Collect(const QList<QLayoutItem*>& items, enum Align align) {
    std::vector<Placed> out;
    for (QLayoutItem* item : items) {
        if (item->isEmpty() || !item->widget()) continue;
        Control* control = Control::FromWidget(item->widget());
        enum Align a = control ? control->Align() : Align::alNone;
        if (a == align) out.push_back({item, control});
    }
    return out;
}

}  // namespace

AlignLayout::AlignLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

AlignLayout::~AlignLayout() {
    while (!items_.isEmpty()) delete items_.takeFirst();
}

void AlignLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* AlignLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* AlignLayout::takeAt(int index) {
    // The caller owns the item taken out; nullptr past the end stops loops that empty the layout
    // with takeAt(0).
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

void AlignLayout::setGeometry(const QRect& rect) {
    // Stores the rectangle first, because contentsRect works from the stored geometry.
    QLayout::setGeometry(rect);
    QRect rest = contentsRect();

    auto tops = Collect(items_, Align::alTop);
    // Stable, so controls with equal Top keep the order in which they were added.
    std::stable_sort(tops.begin(), tops.end(), [](const Placed& a, const Placed& b) {
        return a.control->Top() < b.control->Top();
    });
    for (const Placed& p : tops) {
        int h = NaturalHeight(p);
        p.item->setGeometry(QRect(rest.left(), rest.top(), rest.width(), h));
        rest.setTop(rest.top() + h);
    }
    auto bottoms = Collect(items_, Align::alBottom);
    // Sorted from the greatest Top downwards, as the first strip placed sits at the very bottom.
    std::stable_sort(bottoms.begin(), bottoms.end(), [](const Placed& a, const Placed& b) {
        return a.control->Top() > b.control->Top();
    });
    for (const Placed& p : bottoms) {
        int h = NaturalHeight(p);
        // QRect's bottom is the last row inside, hence the +1: with rows 0 to 99 and h 20, the
        // strip starts at 80 and the rest ends at 79.
        p.item->setGeometry(QRect(rest.left(), rest.bottom() - h + 1, rest.width(), h));
        rest.setBottom(rest.bottom() - h);
    }
    auto lefts = Collect(items_, Align::alLeft);
    std::stable_sort(lefts.begin(), lefts.end(), [](const Placed& a, const Placed& b) {
        return a.control->Left() < b.control->Left();
    });
    for (const Placed& p : lefts) {
        int w = NaturalWidth(p);
        p.item->setGeometry(QRect(rest.left(), rest.top(), w, rest.height()));
        rest.setLeft(rest.left() + w);
    }
    auto rights = Collect(items_, Align::alRight);
    std::stable_sort(rights.begin(), rights.end(), [](const Placed& a, const Placed& b) {
        return a.control->Left() > b.control->Left();
    });
    for (const Placed& p : rights) {
        int w = NaturalWidth(p);
        p.item->setGeometry(QRect(rest.right() - w + 1, rest.top(), w, rest.height()));
        rest.setRight(rest.right() - w);
    }
    for (const Placed& p : Collect(items_, Align::alClient)) p.item->setGeometry(rest);
    for (const Placed& p : Collect(items_, Align::alNone)) {
        int x = p.control ? p.control->Left() : 0;
        int y = p.control ? p.control->Top() : 0;
        // Free-standing controls count from the container's own corner, frame included.
        p.item->setGeometry(QRect(x, y, NaturalWidth(p), NaturalHeight(p)));
    }
}

QSize AlignLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    int dockedW = 0;
    int dockedH = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty() || !item->widget()) continue;
        Control* control = Control::FromWidget(item->widget());
        Placed p{item, control};
        switch (control ? control->Align() : Align::alNone) {
            case Align::alTop:
            case Align::alBottom:
                dockedH += NaturalHeight(p);
                // The hint is used and not Width(), which for a visible docked control is the
                // width it was stretched to and would tie the result to the present size.
                width = std::max(width, item->sizeHint().width());
                break;
            case Align::alLeft:
            case Align::alRight:
                dockedW += NaturalWidth(p);
                height = std::max(height, item->sizeHint().height());
                break;
            case Align::alClient:
                width = std::max(width, item->sizeHint().width());
                height = std::max(height, item->sizeHint().height());
                break;
            case Align::alNone:
                width = std::max(width, (control ? control->Left() : 0) + NaturalWidth(p));
                height = std::max(height, (control ? control->Top() : 0) + NaturalHeight(p));
                break;
        }
    }
    QMargins m = contentsMargins();
    // A 29 high top bar over a client whose hint is 200 by 100 gives 200 by 129, if the bar's hint
    // is no wider.
    return QSize(width + dockedW + m.left() + m.right(), height + dockedH + m.top() + m.bottom());
}

QSize AlignLayout::minimumSize() const {
    return QSize(0, 0);
}

}  // namespace platform::ui
