#pragma once

#include <QItemSelectionModel>
#include <functional>

// The selection of a single-selection view that asks before it moves: the selected row and the current
// row are always one and the same, and every request that would move them to another row (or to none)
// goes to the confirmation first. A refused request changes nothing at all.
class CConfirmedSelectionModel final : public QItemSelectionModel {
    Q_OBJECT

public:
    // fnConfirm gets the row about to be selected (invalid for none) and answers whether it may be.
    using Confirm = std::function<bool(const QModelIndex& index)>;

    CConfirmedSelectionModel(QAbstractItemModel* pModel, Confirm fnConfirm, QObject* pParent);

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

private:
    // The row selected now, invalid when none is.
    QModelIndex SelectedRow() const;
    // Whether the request only keeps the current row selected.
    bool KeepsCurrentRow(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) const;

    Confirm m_fnConfirm;
};
