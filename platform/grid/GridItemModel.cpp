/*
 * Translates between Qt's index, row and role calls and the node tree that the view keeps in one
 * vector. Node 0 is the hidden root and stands for the invalid QModelIndex; the id inside an index
 * is either a node number or a flagged master node, and that decides which branch each method
 * takes. Texts, ticks and styles are asked of the view on demand, while the column list and each
 * node's row under its parent are cached by reload(). Ticks travel the other way, through
 * setData() into the view.
 */
#include "platform/grid/GridItemModel.h"

#include "platform/grid/GridTableView.h"
#include "platform/ui/Application.h"

#include <QBrush>
#include <QFont>

namespace platform::grid {

namespace {

// Detail rows carry their master's node with this flag in the index's id.
constexpr quintptr kDetailFlag = quintptr(1) << 30;

Qt::Alignment qtAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::taRightJustify:
            return Qt::AlignRight | Qt::AlignVCenter;
        case Alignment::taCenter:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

GridItemModel::GridItemModel(GridTableView& view) : view_(view) {
    reload();
}

// Must run after the view has rebuilt its tree or changed its columns: indexes hold node numbers,
// and a rebuild hands these out afresh. The reset brackets tell attached Qt views to drop the
// indexes they hold.
void GridItemModel::reload() {
    beginResetModel();
    columns_ = view_.VisibleColumns();
    const auto& nodes = view_.Nodes();
    rowInParent_.assign(nodes.size(), 0);
    // Stores the reverse of the child lists, so that parent() can find a row without a search. If
    // the root's children are nodes 1 and 4, entry 1 becomes 0 and entry 4 becomes 1.
    for (const ViewNode& node : nodes)
        for (size_t i = 0; i < node.children.size(); ++i)
            rowInParent_[static_cast<size_t>(node.children[i])] = static_cast<int>(i);
    endResetModel();
}

int GridItemModel::nodeOf(const QModelIndex& index) const {
    // The invalid index maps to the root, which lets rowCount() look up top-level rows like those
    // of a group.
    if (!index.isValid()) return 0;
    if (index.internalId() & kDetailFlag) return -1;
    return static_cast<int>(index.internalId());
}

bool GridItemModel::isDetailRow(const QModelIndex& index) const {
    return index.isValid() && (index.internalId() & kDetailFlag);
}

// Meaningful only for an index that isDetailRow() accepts; it does not check this itself.
int GridItemModel::detailMasterNode(const QModelIndex& index) const {
    return static_cast<int>(index.internalId() & ~kDetailFlag);
}

QModelIndex GridItemModel::indexOfNode(int node) const {
    // The root has no index of its own, so node 0 gives the invalid index, as does a number
    // outside the cached tree.
    if (node <= 0 || node >= static_cast<int>(rowInParent_.size())) return {};
    return createIndex(rowInParent_[static_cast<size_t>(node)], 0, static_cast<quintptr>(node));
}

GridColumn* GridItemModel::columnAt(int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return nullptr;
    return columns_[static_cast<size_t>(column)];
}

// Top-level rows come from the root's children, rows under a group from the group's children, and
// rows under a data row are detail rows.
QModelIndex GridItemModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= columnCount()) return {};
    if (!parent.isValid()) {
        // A view over no dataset has no nodes at all.
        if (view_.Nodes().empty()) return {};
        const auto& children = view_.Nodes().front().children;
        if (row >= static_cast<int>(children.size())) return {};
        return createIndex(row, column, static_cast<quintptr>(children[static_cast<size_t>(row)]));
    }
    // Detail rows are leaves; the tree goes no deeper than one detail level.
    if (isDetailRow(parent)) return {};
    const int parentNode = nodeOf(parent);
    const ViewNode& node = view_.Nodes().at(static_cast<size_t>(parentNode));
    if (node.isGroup) {
        if (row >= static_cast<int>(node.children.size())) return {};
        return createIndex(row, column,
                           static_cast<quintptr>(node.children[static_cast<size_t>(row)]));
    }
    // All detail rows of one master share the same id and differ only by row. Under node 5 the id
    // is 1073741824 + 5, and masking the flag off gives 5 back. The row is not checked here
    // against the number of detail rows.
    return createIndex(row, column, kDetailFlag | static_cast<quintptr>(parentNode));
}

QModelIndex GridItemModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    if (isDetailRow(child)) return indexOfNode(detailMasterNode(child));
    const int node = nodeOf(child);
    const int parentNode = view_.Nodes().at(static_cast<size_t>(node)).parent;
    // A parent of 0 is the root, which Qt expects to see as an invalid index.
    return parentNode <= 0 ? QModelIndex() : indexOfNode(parentNode);
}

int GridItemModel::rowCount(const QModelIndex& parent) const {
    // By Qt's convention only column 0 carries children; without this test each cell of a row
    // would claim its own subtree.
    if (parent.isValid() && parent.column() != 0) return 0;
    if (isDetailRow(parent)) return 0;
    if (view_.Nodes().empty()) return 0;
    const ViewNode& node = view_.Nodes().at(static_cast<size_t>(nodeOf(parent)));
    if (!parent.isValid() || node.isGroup) return static_cast<int>(node.children.size());
    // Until the master is expanded the view holds no detail rows, so the count is 0 even where
    // hasChildren() answers true.
    const DatasetRows* detail = view_.DetailRows(node.record);
    return detail ? static_cast<int>(detail->records.size()) : 0;
}

int GridItemModel::columnCount(const QModelIndex&) const {
    return static_cast<int>(columns_.size());
}

bool GridItemModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid()) return !view_.Nodes().empty() && !view_.Nodes().front().children.empty();
    if (isDetailRow(parent) || parent.column() != 0) return false;
    const ViewNode& node = view_.Nodes().at(static_cast<size_t>(nodeOf(parent)));
    if (node.isGroup) return !node.children.empty();
    // Asks the view whether rows are possible instead of counting them, so an expand mark can be
    // shown before the detail has been read.
    return view_.MayHaveDetailRows(node.record);
}

// Reads from the rows stored for the master, using the detail view's columns rather than the
// cached ones of the master view.
QVariant GridItemModel::detailData(const QModelIndex& index, int role) const {
    GridTableView* detailView = view_.DetailView();
    const ViewNode& master = view_.Nodes().at(static_cast<size_t>(detailMasterNode(index)));
    const DatasetRows* rows = view_.DetailRows(master.record);
    if (!detailView || !rows) return {};
    const auto detailColumns = detailView->VisibleColumns();
    // columnCount() is that of the master view, so a detail view with fewer columns leaves the
    // cells to the right empty.
    if (index.column() >= static_cast<int>(detailColumns.size())) return {};
    const GridColumn* column = detailColumns[static_cast<size_t>(index.column())];
    // The column is matched to the stored rows by field name; a name they do not hold gives an
    // empty cell.
    const int field = rows->fieldIndex(column->FieldName());
    if (field < 0 || index.row() >= rows->records.size()) return {};
    if (role == Qt::DisplayRole) return GridTableView::CellText(*rows, index.row(), *column);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(qtAlignment(column->GetAlignment()));
    if (role == Qt::ForegroundRole) return QBrush(QColor(60, 60, 110));
    return {};
}

QVariant GridItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (isDetailRow(index)) return detailData(index, role);
    const ViewNode& node = view_.Nodes().at(static_cast<size_t>(nodeOf(index)));
    GridColumn* column = columnAt(index.column());
    if (node.isGroup) {
        // The group's text sits in column 0 alone; the bold font applies to the whole row.
        if (role == Qt::DisplayRole && index.column() == 0) return node.groupText;
        if (role == Qt::FontRole) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    }
    if (!column) return {};
    switch (role) {
        case Qt::DisplayRole: {
            // A tick column shows its state through CheckStateRole, so its value is not also
            // written as text.
            if (column->IsCheckBox()) return {};
            // DisplayText() takes a position in the view, not a record index, hence the
            // conversion.
            return view_.DisplayText(view_.ViewRowOfRecord(node.record), *column);
        }
        case Qt::CheckStateRole:
            if (!column->IsCheckBox()) return {};
            return view_.IsChecked(node.record, *column) ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(qtAlignment(column->GetAlignment()));
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole: {
            // The style is worked out anew for each of the three roles, so a style handler runs
            // several times for one painted cell.
            const ContentStyle style = view_.CellStyle(node.record, column);
            if (role == Qt::BackgroundRole)
                return style.Color.isValid() ? QVariant(QBrush(style.Color)) : QVariant();
            if (role == Qt::ForegroundRole)
                return style.TextColor.isValid() ? QVariant(QBrush(style.TextColor)) : QVariant();
            // An empty answer leaves the Qt view's own font in force.
            if (!style.Bold && !style.Italic) return {};
            QFont font;
            font.setBold(style.Bold);
            font.setItalic(style.Italic);
            return font;
        }
        case Qt::ToolTipRole: {
            const QString hint = view_.CellHint(node.record, *column);
            return hint.isEmpty() ? QVariant() : QVariant(hint);
        }
        default:
            return {};
    }
}

QVariant GridItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    const GridColumn* column = columnAt(section);
    if (!column) return {};
    if (role == Qt::DisplayRole) return column->Caption();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(qtAlignment(column->HeaderAlignment()));
    return {};
}

Qt::ItemFlags GridItemModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isDetailRow(index)) return flags;
    const ViewNode& node = view_.Nodes().at(static_cast<size_t>(nodeOf(index)));
    const GridColumn* column = columnAt(index.column());
    // Detail rows and group rows never get the tick flag, which matches what setData() refuses.
    if (!node.isGroup && column && column->IsCheckBox()) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool GridItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || isDetailRow(index)) return false;
    const ViewNode& node = view_.Nodes().at(static_cast<size_t>(nodeOf(index)));
    GridColumn* column = columnAt(index.column());
    if (node.isGroup || !column || !column->IsCheckBox()) return false;
    // The record number is copied out because SetChecked() can rebuild the view's nodes, after
    // which the node reference would dangle.
    const int record = node.record;
    const bool checked = value.toInt() == Qt::Checked;
    // A refused tick (a handler's message and silent abort) ends here, as any user event does.
    return platform::ui::Application().Guard([&] { view_.SetChecked(record, *column, checked); });
}

}  // namespace platform::grid
