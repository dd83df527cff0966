#pragma once

#include "app/CAppData.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchFormValues.h"
#include "ui/common/CPage.h"
#include "ui/progress/IProgressPage.h"

#include <QDateTime>
#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

class CAppData;
class CCustomList;
class CResultsMenu;
class CResultsModel;
class CWindowProgressUnDelete;
class QAbstractButton;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;

// The search page: the criteria form with Find, the locations to search, and the results with Delete.
// Find and Delete run their worker behind the progress window; the page keeps the buttons that could
// disturb a running job disabled until the worker's RefreshResults.
class CWindowWiperEntries final : public CPage, public IProgressPage {
    Q_OBJECT

public:
    // appData holds the locations and the result table; it must outlive the page.
    CWindowWiperEntries(CAppData& appData, QWidget* pParent);
    ~CWindowWiperEntries() override;

    const SearchCriteria& Criteria() const override { return m_criteria; }
    std::int32_t MarkedRowCount() const override { return static_cast<std::int32_t>(m_arrMarkedRows.size()); }
    CDelEntriesThread::DeleteMode RemovalMode() const override { return m_nRemovalMode; }
    void DisableFind() override;
    // Shows the result table again in table order with the totals line; once no job is left, enables
    // Find and Delete.
    void RefreshResults() override;
    // The window that runs the page's jobs.
    CWindowProgressUnDelete& ProgressWindow() const;

    void OnFind();
    void OnDelete();
    // The results list's context menu: what Delete does, into the trash; the current row's folder in the
    // file manager; the selected rows' paths to the clipboard; the list as CSV to a file the user names.
    void OnMoveToTrash();
    void OnOpenContainingFolder();
    void OnCopyPath();
    void OnSaveListAs();
    // Writes the rows shown, in the list's order, to strPath as CSV; false, after a notice, when that fails.
    bool SaveList(const QString& strPath);
    void OnAdd();
    // Appends the folder to the locations, or shows that it is there already.
    void AddLocation(const std::string& strFolder);
    void OnRemove();
    void OnEmptyList();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void CreateControls();
    void NameControls();
    void ConnectControls();
    void OnInitDialog();
    void DoDataExchange(bool bIn);
    // Runs a form handler between data exchange "in" and "out".
    template <typename Rule> void ApplyFormRule(Rule rule);
    void OnAllFiles();
    void OnSpecifyType();
    void OnDateModeChanged();
    void OnPrecisionChanged();
    void OnSizeModeChanged();
    void SetDatePickers(bool bFromDate, bool bFromTime, bool bToDate, bool bToTime);
    SearchFormValues FormValues() const;
    void RefreshLocations();
    void UpdateLocationSelection();
    void ApplyLocationButtonRule();
    void OnHeaderClick(int nColumn);
    // The result rows selected in the list, in the list's order.
    std::vector<std::int32_t> SelectedResultRows() const;
    void CollectMarkedRows();
    // Marks the selected rows and, once the user confirms, removes their files as nMode says.
    void RemoveMarkedFiles(CDelEntriesThread::DeleteMode nMode);
    void ShowResultsMenu(const QPoint& globalPos);
    // Follows the results list's selection in the menu's actions and the totals line's tip.
    void UpdateResultSelection();
    // "N files, S" of result rows arrRows.
    QString RowsSummary(const std::vector<std::int32_t>& arrRows) const;
    void OpenProgressWindow(CAppData::Job nJob, const char* pszCaption);

    CAppData& m_appData;
    QPointer<CWindowProgressUnDelete> m_wndProgress;
    std::vector<std::int32_t> m_arrMarkedRows;
    CDelEntriesThread::DeleteMode m_nRemovalMode = CDelEntriesThread::DELETE_FOR_GOOD;
    // "N files, S" of every row listed, as of the last refresh.
    QString m_strListedSummary;
    std::string m_strPattern = "*.doc";
    SearchCriteria m_criteria;
    bool m_bAllFiles = true;
    bool m_bSpecifyType = false;
    bool m_bDateAndTime = false;
    QDateTime m_dtFromDate;
    QDateTime m_dtToDate;
    QDateTime m_dtFromTime;
    QDateTime m_dtToTime;
    std::vector<std::int32_t> m_arrSelectedLocations;
    std::string m_strChosenFolder;
    QString m_strStampText;
    QString m_strDateModeText;
    QString m_strSizeModeText;
    QString m_strUnitText;
    QString m_strPrecisionText;
    std::int32_t m_nSizeFromValue = 0;
    std::int32_t m_nSizeToValue = 10;

    QAbstractButton* m_pAllFiles = nullptr;
    QAbstractButton* m_pSpecifyType = nullptr;
    QLineEdit* m_pPattern = nullptr;
    QComboBox* m_pStamp = nullptr;
    QComboBox* m_pDateMode = nullptr;
    QComboBox* m_pPrecision = nullptr;
    QComboBox* m_pSizeMode = nullptr;
    QComboBox* m_pUnit = nullptr;
    QDateTimeEdit* m_pFromDate = nullptr;
    QDateTimeEdit* m_pToDate = nullptr;
    QDateTimeEdit* m_pFromTime = nullptr;
    QDateTimeEdit* m_pToTime = nullptr;
    QLineEdit* m_pSizeFrom = nullptr;
    QLineEdit* m_pSizeTo = nullptr;
    QLabel* m_pDateFromLabel = nullptr;
    QLabel* m_pDateToLabel = nullptr;
    QLabel* m_pSizeFromLabel = nullptr;
    QLabel* m_pSizeToLabel = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pRemove = nullptr;
    QPushButton* m_pEmptyList = nullptr;
    QPushButton* m_pFind = nullptr;
    QPushButton* m_pDelete = nullptr;
    CCustomList* m_pLocations = nullptr;
    QStandardItemModel* m_pLocationsModel = nullptr;
    CCustomList* m_pResults = nullptr;
    CResultsModel* m_pResultsModel = nullptr;
    CResultsMenu* m_pResultsMenu = nullptr;
    QLabel* m_pTotals = nullptr;
    QGroupBox* m_pResultsFrame = nullptr;
};
