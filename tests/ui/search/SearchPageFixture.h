#pragma once

#include "BoxAnswerer.h"
#include "TempTree.h"
#include "TimeZoneScope.h"
#include "UserMouse.h"
#include "app/CAppData.h"
#include "engine/JobProtocol.h"
#include "ui/common/DialogUnits.h"
#include "ui/progress/CWindowProgressUnDelete.h"
#include "ui/search/CWindowWiperEntries.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

// The search page in a shown window over a temporary tree, with what a user does to it.
// 2024-03-01 12:00:00 UTC and a day apart from there.
inline constexpr std::int64_t T_BASE = 1709294400;
inline constexpr std::int64_t DAY = 86400;
// No search or deletion of these small trees takes this long.
inline constexpr int JOB_TIMEOUT_MS = 10000;
// The window and the page a little larger than the page needs, at the reference font.
inline constexpr QSize WINDOW_SIZE(560, 560);
inline constexpr QSize PAGE_SIZE(535, 539);

template <typename Control = QWidget> inline Control* ControlOf(QWidget& page, int nId) {
    auto* pControl = page.findChild<Control*>(QString::number(nId));
    EXPECT_NE(pControl, nullptr) << nId;
    return pControl;
}

// Where the folder chooser opened and whose window it belonged to.
struct ChooserSeen {
    QString m_strStartFolder;
    QWidget* m_pParent = nullptr;
};

// Hands the next file dialog to show to answer, which must end it.
inline void AnswerFileDialog(std::function<void(QFileDialog&)> answer) {
    QTimer::singleShot(0, [answer] {
        QFileDialog* pDialog = nullptr;
        QTest::qWaitFor([&pDialog] {
            for (QWidget* pWindow : QApplication::topLevelWidgets()) {
                if (auto* pChooser = qobject_cast<QFileDialog*>(pWindow); pChooser && pChooser->isVisible()) {
                    pDialog = pChooser;
                }
            }
            return pDialog != nullptr;
        });
        ASSERT_NE(pDialog, nullptr) << "no file dialog showed";
        answer(*pDialog);
    });
}

// Answers the next folder chooser with strFolder, as a user who browses there and presses Choose; writes
// down how it opened into pSeen when given.
inline void ChooseFolderWhenAsked(const std::string& strFolder, ChooserSeen* pSeen = nullptr) {
    AnswerFileDialog([strFolder, pSeen](QFileDialog& dialog) {
        if (pSeen != nullptr) {
            *pSeen = {dialog.directory().absolutePath(), dialog.parentWidget()};
        }
        dialog.setDirectory(QString::fromStdString(strFolder));
        // What the chooser's own button does.
        static_cast<QDialog&>(dialog).accept();
    });
}

class SearchPageTest : public testing::Test {
protected:
    SearchPageTest() {
        m_window.setGeometry(QRect(QPoint(50, 50), ScaledSize(WINDOW_SIZE)));
        m_pPage->setGeometry(QRect(QPoint(0, 0), ScaledSize(PAGE_SIZE)));
        m_pPage->show();
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    ~SearchPageTest() override { delete m_pPage; }

    CWindowWiperEntries& Page() { return *m_pPage; }
    QWidget* Control(int nId) { return ControlOf(*m_pPage, nId); }
    QPushButton* Button(int nId) { return ControlOf<QPushButton>(*m_pPage, nId); }
    QComboBox* List(int nId) { return ControlOf<QComboBox>(*m_pPage, nId); }
    QLineEdit* Edit(int nId) { return ControlOf<QLineEdit>(*m_pPage, nId); }
    QAbstractItemView* Results() { return ControlOf<QAbstractItemView>(*m_pPage, 1219); }
    QAbstractItemView* Locations() { return ControlOf<QAbstractItemView>(*m_pPage, 1230); }

    // Chooses an item of a drop-down list as the user does.
    void Choose(int nId, const QString& strItem) {
        QComboBox* pList = List(nId);
        const int nIndex = pList->findText(strItem);
        ASSERT_GE(nIndex, 0) << strItem.toStdString();
        pList->setCurrentIndex(nIndex);
        emit pList->activated(nIndex);
    }

    void AddLocation(const std::string& strFolder) {
        ChooseFolderWhenAsked(strFolder);
        UserClick(*Button(1216));
    }

    // The texts of a list, row by row.
    static std::vector<std::vector<QString>> Rows(QAbstractItemView& view) {
        std::vector<std::vector<QString>> arrRows;
        const QAbstractItemModel* pModel = view.model();
        for (int nRow = 0; nRow < pModel->rowCount(); ++nRow) {
            std::vector<QString> arrCells;
            for (int nColumn = 0; nColumn < pModel->columnCount(); ++nColumn) {
                arrCells.push_back(pModel->index(nRow, nColumn).data().toString());
            }
            arrRows.push_back(arrCells);
        }
        return arrRows;
    }

    std::vector<QString> Column(QAbstractItemView& view, int nColumn) {
        std::vector<QString> arrCells;
        for (const std::vector<QString>& arrRow : Rows(view)) {
            arrCells.push_back(arrRow[static_cast<std::size_t>(nColumn)]);
        }
        return arrCells;
    }

    void ClickHeader(QAbstractItemView& view, int nColumn) {
        auto* pTable = qobject_cast<QTableView*>(&view);
        ASSERT_NE(pTable, nullptr);
        QHeaderView* pHeader = pTable->horizontalHeader();
        // The middle of the part of the heading in sight, where a user clicks it.
        const int nPosition = pHeader->sectionViewportPosition(nColumn);
        const int nLeft = std::max(nPosition, 0);
        const int nRight = std::min(nPosition + pHeader->sectionSize(nColumn), pHeader->viewport()->width());
        ASSERT_LT(nLeft, nRight) << "the heading of column " << nColumn << " is out of sight";
        UserClickAt(*pHeader->viewport(), QPoint((nLeft + nRight) / 2, pHeader->height() / 2));
    }

    // Selects the rows as a user does, a click and Ctrl+clicks.
    void SelectRows(QAbstractItemView& view, const std::vector<int>& arrRows) {
        bool bFirst = true;
        for (const int nRow : arrRows) {
            const QModelIndex index = view.model()->index(nRow, 1);
            view.scrollTo(index);
            const QRect rect = view.visualRect(index);
            UserClickAt(*view.viewport(), rect.center(), bFirst ? Qt::NoModifier : Qt::ControlModifier);
            bFirst = false;
        }
    }

    bool WaitForIdle() {
        return QTest::qWaitFor([this] { return IsIdle(m_appData) && Button(1217)->isEnabled(); },
                               JOB_TIMEOUT_MS);
    }

    bool WaitUntilProgressClosed() {
        return QTest::qWaitFor([this] { return !Page().ProgressWindow().isVisible(); }, JOB_TIMEOUT_MS);
    }

    void Find() { UserClick(*Button(1217)); }

    // A tree of four files with their sizes and modification days.
    void MakeTree() {
        const std::map<std::string, std::pair<std::uint64_t, int>> arrFiles = {{"report.doc", {300, 3}},
                                                                               {"Notes.DOC", {5, 1}},
                                                                               {"b/list.txt", {1200, 2}},
                                                                               {"b/a/plain", {40, 4}}};
        for (const auto& [strName, sizeAndDay] : arrFiles) {
            m_tree.AddFile(strName, sizeAndDay.first);
            m_tree.SetTimes(strName, T_BASE + sizeAndDay.second * DAY, T_BASE);
        }
    }

    TimeZoneScope m_utc{"UTC"};
    TempTree m_tree;
    CAppData m_appData;
    QWidget m_window;
    CWindowWiperEntries* m_pPage = new CWindowWiperEntries(m_appData, &m_window);
};
