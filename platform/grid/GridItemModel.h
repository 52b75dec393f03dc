#pragma once
// The Qt item model that shows a grid view: group rows and data rows as a tree, a detail level's
// rows under an expanded master row, with the view's texts, ticks, alignment, styles and hints.

#include <QAbstractItemModel>

#include <vector>

namespace platform::grid {

class GridColumn;
class GridTableView;

class GridItemModel : public QAbstractItemModel {
  public:
    explicit GridItemModel(GridTableView& view);

    // Re-reads the view's tree and columns.
    void reload();
    // The view node of an index (-1 for a detail row), the detail row's master node.
    int nodeOf(const QModelIndex& index) const;
    bool isDetailRow(const QModelIndex& index) const;
    int detailMasterNode(const QModelIndex& index) const;
    QModelIndex indexOfNode(int node) const;
    GridColumn* columnAt(int column) const;
    const std::vector<GridColumn*>& columns() const { return columns_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  private:
    QVariant detailData(const QModelIndex& index, int role) const;

    GridTableView& view_;
    std::vector<GridColumn*> columns_;
    std::vector<int> rowInParent_;
};

}  // namespace platform::grid
