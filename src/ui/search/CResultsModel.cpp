/*
 * Presents the application's result table to a Qt view through a vector that maps each list row to
 * a result row. Refresh rebuilds that vector in table order from the table's current row count
 * inside a model reset. SortByColumn reorders it in place through SortResultOrder, then remaps
 * persistent indexes so selections follow their rows. data and ResultRow both read through the
 * vector, so a row outside it yields an empty value or -1, and cell text comes from ResultCellText
 * for the mapped row.
 */
#include "ui/search/CResultsModel.h"

#include "app/CAppData.h"
#include "engine/ResultOrder.h"
#include "ui/common/EngineText.h"

#include <numeric>

namespace {

// Column 0, the row number, is centred; every other column is left-aligned and vertically centred,
// for cells and headings alike.
int ColumnAlignment(int nColumn) {
    const Qt::Alignment alignment = nColumn == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    return alignment.toInt();
}

} // namespace

CResultsModel::CResultsModel(const CAppData& appData, QObject* pParent)
    : QAbstractTableModel(pParent), m_appData(appData) {}

int CResultsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children, so only the root reports rows, as many as the
    // order holds, which is zero before the first Refresh.
    return parent.isValid() ? 0 : static_cast<int>(m_arrOrder.size());
}

int CResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RESULT_COLUMN_COUNT;
}

QVariant CResultsModel::data(const QModelIndex& index, int nRole) const {
    // An invalid index, or a row past the end of the order, gives -1 and so an empty value for
    // every role.
    const std::int32_t nRow = index.isValid() ? ResultRow(index.row()) : -1;
    if (nRow < 0) {
        return {};
    }
    switch (nRole) {
    case Qt::DisplayRole:
        return EngineText(ResultCellText(m_appData, nRow, index.column()));
    case Qt::TextAlignmentRole:
        return ColumnAlignment(index.column());
    default:
        return {};
    }
}

QVariant CResultsModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const {
    // Only horizontal sections 0 to RESULT_COLUMN_COUNT - 1 have headings; the bound also guards
    // the RESULT_HEADINGS index below.
    if (orientation != Qt::Horizontal || nSection < 0 || nSection >= RESULT_COLUMN_COUNT) {
        return {};
    }
    switch (nRole) {
    case Qt::DisplayRole:
        return QLatin1StringView(RESULT_HEADINGS[static_cast<std::size_t>(nSection)]).toString();
    case Qt::TextAlignmentRole:
        return ColumnAlignment(nSection);
    default:
        return {};
    }
}

void CResultsModel::Refresh() {
    beginResetModel();
    // After the resize, iota writes 0, 1, 2, … so a table of 3 rows gives the order {0, 1, 2},
    // table order, whatever sort came before.
    m_arrOrder.resize(static_cast<std::size_t>(m_appData.m_results.RowCount()));
    std::iota(m_arrOrder.begin(), m_arrOrder.end(), 0);
    endResetModel();
}

void CResultsModel::SortByColumn(int nColumn) {
    if (nColumn < 0 || nColumn >= RESULT_COLUMN_COUNT) {
        return;
    }
    // Clicking column 2 twice sorts it ascending, then descending; a click on column 4 after that
    // starts ascending again.
    m_bAscending = nColumn == m_nSortedColumn ? !m_bAscending : true;
    m_nSortedColumn = nColumn;
    // The layout signals bracket the reorder, so views keep their persistent indexes until
    // MovePersistentIndexes has remapped them.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // A copy taken before sorting, so each persistent index's old result row can still be found.
    const std::vector<std::int32_t> arrOldOrder = m_arrOrder;
    SortResultOrder(m_appData, m_arrOrder, nColumn, m_bAscending);
    MovePersistentIndexes(arrOldOrder);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::int32_t CResultsModel::ResultRow(int nViewRow) const {
    return nViewRow >= 0 && static_cast<std::size_t>(nViewRow) < m_arrOrder.size() ? m_arrOrder[nViewRow]
                                                                                   : -1;
}

void CResultsModel::MovePersistentIndexes(const std::vector<std::int32_t>& arrOldOrder) {
    const QModelIndexList arrFrom = persistentIndexList();
    if (arrFrom.isEmpty()) {
        return;
    }
    // The order holds every result row from 0 below its size once.
    std::vector<int> arrNewViewRow(m_arrOrder.size());
    // Inverts the order into result row to view row: with the order {2, 0, 1}, result 2 goes to
    // view row 0, result 0 to row 1 and result 1 to row 2.
    for (std::size_t i = 0; i < m_arrOrder.size(); ++i) {
        arrNewViewRow[m_arrOrder[i]] = static_cast<int>(i);
    }
    QModelIndexList arrTo;
    arrTo.reserve(arrFrom.size());
    for (const QModelIndex& from : arrFrom) {
        // Old view row to old result row through the copy, then to its new view row; the column
        // stays.
        arrTo.append(index(arrNewViewRow[arrOldOrder[from.row()]], from.column()));
    }
    changePersistentIndexList(arrFrom, arrTo);
}
