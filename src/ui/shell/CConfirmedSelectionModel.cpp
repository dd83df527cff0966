#include "ui/shell/CConfirmedSelectionModel.h"

#include <algorithm>
#include <utility>

CConfirmedSelectionModel::CConfirmedSelectionModel(QAbstractItemModel* pModel, Confirm fnConfirm,
                                                   QObject* pParent)
    : QItemSelectionModel(pModel, pParent), m_fnConfirm(std::move(fnConfirm)) {}

void CConfirmedSelectionModel::setCurrentIndex(const QModelIndex& index,
                                               QItemSelectionModel::SelectionFlags /*command*/) {
    const QModelIndex target = index.siblingAtColumn(0);
    if (target != SelectedRow() && !m_fnConfirm(target)) {
        return;
    }
    // A mouse press moves the current row alone before it selects; the selection follows here at once, so
    // that it is never anywhere else.
    QItemSelectionModel::setCurrentIndex(target,
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CConfirmedSelectionModel::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) {
    select(QItemSelection(index, index), command);
}

void CConfirmedSelectionModel::select(const QItemSelection& selection,
                                      QItemSelectionModel::SelectionFlags command) {
    // Selecting another row goes through setCurrentIndex, which asks; anything else here would move the
    // selection away from the current row unasked (a press on the empty area, Ctrl+click).
    if (KeepsCurrentRow(selection, command)) {
        QItemSelectionModel::select(selection, command);
    }
}

QModelIndex CConfirmedSelectionModel::SelectedRow() const {
    const QModelIndex current = currentIndex().siblingAtColumn(0);
    return isSelected(current) ? current : QModelIndex();
}

bool CConfirmedSelectionModel::KeepsCurrentRow(const QItemSelection& selection,
                                               QItemSelectionModel::SelectionFlags command) const {
    const QModelIndex current = currentIndex();
    const QModelIndexList arrIndexes = selection.indexes();
    const bool bOnlyCurrentRow =
        current.isValid() && !arrIndexes.isEmpty() &&
        std::all_of(arrIndexes.begin(), arrIndexes.end(), [&current](const QModelIndex& index) {
            return index.row() == current.row() && index.parent() == current.parent();
        });
    return bOnlyCurrentRow && command.testFlag(QItemSelectionModel::Select);
}
