#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

class CAppData;

// The result table as the results list shows it, read from the table itself: six columns (N, Name, Type,
// Location, Size, Date) and an order of its own from list rows to result rows. It reads only the rows of
// that order, so the table may change only between a model reset and the next Refresh.
class CResultsModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // appData must outlive the model. Shows no rows until the first Refresh.
    explicit CResultsModel(const CAppData& appData, QObject* pParent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int nRole = Qt::DisplayRole) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation,
                        int nRole = Qt::DisplayRole) const override;

    // Shows the table's current rows in table order again (a model reset); the sort state stays.
    void Refresh();
    // Sorts the rows shown by column nColumn as a header click does: the column sorted last flips its
    // direction, any other starts ascending. Selections and current rows move with their rows; a column
    // outside the six does nothing.
    void SortByColumn(int nColumn);
    // The result row shown at list row nViewRow; -1 for no such row.
    std::int32_t ResultRow(int nViewRow) const;
    // The column sorted last, -1 before the first sort; kept for the model's life, across Refresh.
    int SortedColumn() const { return m_nSortedColumn; }
    // The direction of the last sort, or of the next click on SortedColumn() before it flips.
    bool SortAscending() const { return m_bAscending; }

private:
    // Persistent indexes (the selection, the current row) follow their result rows into arrOrder.
    void MovePersistentIndexes(const std::vector<std::int32_t>& arrOldOrder);

    const CAppData& m_appData;
    std::vector<std::int32_t> m_arrOrder;
    int m_nSortedColumn = -1;
    bool m_bAscending = true;
};
