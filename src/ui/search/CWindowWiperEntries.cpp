/*
 * Builds the search page: a form of file-type, date and size criteria, a list of search locations,
 * and a sortable results list with its context menu and Delete button. Form values live in member
 * fields and move between the fields and the widgets through DoDataExchange. Each form rule reads
 * the widgets in, changes fields and enabled states, then writes the fields back out. Find hands
 * the form to PrepareSearch and opens the progress window for a search job. Delete and Move to
 * Trash mark the selected result rows in the shared table and open the window for a delete job.
 * Button states follow the job requested in the application data.
 */
#include "ui/search/CWindowWiperEntries.h"

#include "app/CAppData.h"
#include "engine/CScanEntriesThread.h"
#include "engine/JobProtocol.h"
#include "engine/SizeSummary.h"
#include "ui/common/CGroupFrame.h"
#include "ui/common/CModalRun.h"
#include "ui/common/DialogUnits.h"
#include "ui/common/FolderChooser.h"
#include "ui/common/MessageBoxes.h"
#include "ui/progress/CWindowProgressUnDelete.h"
#include "ui/search/CCustomList.h"
#include "ui/search/CResultsMenu.h"
#include "ui/search/CResultsModel.h"
#include "ui/search/DataExchange.h"
#include "ui/search/DatePickerFormat.h"
#include "ui/search/FileManagerView.h"
#include "ui/search/ResultExport.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QStandardItemModel>
#include <algorithm>
#include <limits>
#include <numeric>
#include <span>

namespace {

// The page's template number and preferred size, both handed to CPage.
constexpr int TEMPLATE_ID = 143;
constexpr QSize PREFERRED_SIZE(530, 520);

// IDs given to PlaceControl with each widget's rectangle; ID_NONE goes to the three frames that
// keep no member pointer.
constexpr int ID_ALL_FILES = 1213;
constexpr int ID_SPECIFY_TYPE = 1215;
constexpr int ID_PATTERN = 1218;
constexpr int ID_STAMP = 1214;
constexpr int ID_DATE_MODE = 1221;
constexpr int ID_SIZE_MODE = 1225;
constexpr int ID_SIZE_FROM = 1232;
constexpr int ID_SIZE_TO = 1233;
constexpr int ID_ADD = 1216;
constexpr int ID_LOCATIONS = 1230;
constexpr int ID_FIND = 1217;
constexpr int ID_RESULTS = 1219;
constexpr int ID_DATE_TO_LABEL = 1226;
constexpr int ID_RESULTS_FRAME = 1147;
constexpr int ID_SIZE_FROM_LABEL = 1234;
constexpr int ID_SIZE_TO_LABEL = 1235;
constexpr int ID_EMPTY_LIST = 1237;
constexpr int ID_REMOVE = 1240;
constexpr int ID_DATE_FROM_LABEL = 1236;
constexpr int ID_FROM_DATE = 1239;
constexpr int ID_TO_TIME = 1242;
constexpr int ID_TO_DATE = 1243;
constexpr int ID_TOTALS = 1244;
constexpr int ID_DELETE = 1224;
constexpr int ID_UNIT = 1228;
constexpr int ID_FROM_TIME = 1241;
constexpr int ID_PRECISION = 1245;
constexpr int ID_NONE = -1;

// Compared with the choice lists' current text after DoDataExchange(true), so they must match the
// items added in CreateControls exactly.
const QString DATE_MODE_ANY = QStringLiteral("any");
const QString DATE_MODE_BETWEEN = QStringLiteral("is between");
const QString SIZE_MODE_ANY = QStringLiteral("any");
const QString SIZE_MODE_BETWEEN = QStringLiteral("is between");
const QString PRECISION_DATE_AND_TIME = QStringLiteral("Date and Time");
// Written back into the pattern each time All files is chosen.
const QString DEFAULT_PATTERN = QStringLiteral("*.doc");

struct ColumnSpec {
    const char* m_pszHeading;
    const char* m_pszTip;
    // At the reference font; the column is never narrower than its widest text, when it names one.
    int m_nWidth;
    const char* m_pszWidest = nullptr;
};

// The largest row number the list can show.
constexpr char WIDEST_ROW_NUMBER[] = "100000";

// Of the locations list's cells and headings alike.
constexpr Qt::Alignment LOCATION_ALIGNMENT = Qt::AlignCenter;
// Widths are reference units that SetUpList scales; only the N columns name a widest text.
constexpr ColumnSpec LOCATION_COLUMNS[] = {{"N", "N", 30, WIDEST_ROW_NUMBER},
                                           {"Disk/Folder", "Disk/Folder", 345}};
constexpr ColumnSpec RESULT_COLUMNS[] = {
    {"N", "Number", 30, WIDEST_ROW_NUMBER}, {"Name", "File Name", 130}, {"Type", "File Type", 45},
    {"Location", "File Location", 150},     {"Size", "File Size", 75},  {"Date", "Date", 150}};

// Items are added in the order given, so a list's indexes match its position in the initializer.
QComboBox* AddChoiceList(QWidget* pParent, int nId, const QRect& rect, const QStringList& arrItems) {
    auto* pList = PlaceControl(new QComboBox(pParent), nId, rect);
    pList->addItems(arrItems);
    return pList;
}

QLineEdit* AddNumberEdit(QWidget* pParent, int nId, const QRect& rect) {
    auto* pEdit = PlaceControl(new QLineEdit(pParent), nId, rect);
    // The pattern lets through only runs of digits, the empty text included, with no bound on
    // length.
    pEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), pEdit));
    return pEdit;
}

QDateTimeEdit* AddDatePicker(QWidget* pParent, int nId, const QRect& rect) {
    auto* pPicker = PlaceControl(new QDateTimeEdit(pParent), nId, rect);
    pPicker->setDisplayFormat(FittingDateFormat(*pPicker, pPicker->locale()));
    // Date pickers open a calendar popup; the time pickers below show 24-hour HH:mm:ss and have
    // none.
    pPicker->setCalendarPopup(true);
    pPicker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return pPicker;
}

QDateTimeEdit* AddTimePicker(QWidget* pParent, int nId, const QRect& rect) {
    auto* pPicker = PlaceControl(new QDateTimeEdit(pParent), nId, rect);
    pPicker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    pPicker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return pPicker;
}

CGroupFrame* AddFrame(QWidget* pParent, int nId, const QRect& rect, const char* pszTitle) {
    return PlaceControl(new CGroupFrame(QString::fromLatin1(pszTitle), pParent), nId, rect);
}

QLabel* AddLabel(QWidget* pParent, int nId, const QRect& rect, const char* pszText) {
    return PlaceControl(new QLabel(QString::fromLatin1(pszText), pParent), nId, rect);
}

QPushButton* AddButton(QWidget* pParent, int nId, const QRect& rect, const char* pszText) {
    auto* pButton = PlaceControl(new QPushButton(QString::fromLatin1(pszText), pParent), nId, rect);
    // Enter presses the focused button, as in a dialog.
    pButton->setAutoDefault(true);
    return pButton;
}

QString TotalsText(std::int64_t nCount) {
    return QStringLiteral("Total number of found files: %1").arg(nCount);
}

// The totals line has room for the largest count a search can reach.
int TotalsWidth(const QLabel& totals) {
    const QString strWidest = TotalsText(CScanEntriesThread::RESULT_LIMIT);
    const int nWidest = totals.fontMetrics().boundingRect(QRect(), Qt::TextSingleLine, strWidest).width();
    // The width is the larger of a scaled 200-unit floor and the measured text, so the label never
    // has to grow as counts rise.
    return std::max(ScaledPixelsX(200), nWidest);
}

// Sets both states together: the form uses false and false to hide a label, and false and true to
// show a control greyed out.
void SetControlState(QWidget* pControl, bool bEnabled, bool bVisible) {
    pControl->setEnabled(bEnabled);
    pControl->setVisible(bVisible);
}

// The zero day of the date-time type, which the two time values are kept on.
QDateTime ZeroDayAt(int nHour, int nMinute, int nSecond) {
    return {QDate(1899, 12, 30), QTime(nHour, nMinute, nSecond)};
}

// Copies only the six calendar and clock fields; the time zone and milliseconds are dropped.
LocalDateTime ToLocalDateTime(const QDateTime& dtValue) {
    const QDate date = dtValue.date();
    const QTime time = dtValue.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

void SetUpList(CCustomList& list, std::span<const ColumnSpec> arrColumns) {
    // Header tips are switched on before the loop sets one tip per column.
    list.EnableHeaderTips();
    for (std::size_t i = 0; i < arrColumns.size(); ++i) {
        const int nColumn = static_cast<int>(i);
        const ColumnSpec& column = arrColumns[i];
        // A column that names a widest text takes the larger of that text's width and its scaled
        // reference width; any other column takes the scaled width alone.
        const int nWidest =
            column.m_pszWidest != nullptr ? list.ColumnWidthFor(QString::fromLatin1(column.m_pszWidest)) : 0;
        list.setColumnWidth(nColumn, std::max(ScaledPixelsX(column.m_nWidth), nWidest));
        list.SetHeaderTip(nColumn, QString::fromLatin1(arrColumns[i].m_pszTip));
    }
}

} // namespace

CWindowWiperEntries::CWindowWiperEntries(CAppData& appData, QWidget* pParent)
    : CPage(TEMPLATE_ID, PREFERRED_SIZE, pParent), m_appData(appData) {
    // Controls are created, named and fitted before the frames are lowered; the progress window
    // and the connections exist before OnInitDialog sets the first state.
    CreateControls();
    NameControls();
    FitTextsToControls(*this);
    // The frames come late in the tab order but lie under the controls they hold.
    for (CGroupFrame* pFrame : findChildren<CGroupFrame*>()) {
        pFrame->lower();
    }
    // Owned by the main window, whose corner it opens at; it goes with the page it serves.
    m_wndProgress = new CWindowProgressUnDelete(&m_appData, this, window());
    ConnectControls();
    OnInitDialog();
}

CWindowWiperEntries::~CWindowWiperEntries() {
    // The window has the main window as parent, so without this it would outlive the page; the
    // page deletes it itself.
    delete m_wndProgress.data();
}

// In template order, which is also the tab order.
void CWindowWiperEntries::CreateControls() {
    m_pAllFiles =
        PlaceControl(new QRadioButton(QStringLiteral("All files"), this), ID_ALL_FILES, {76, 10, 37, 8});
    m_pSpecifyType = PlaceControl(new QRadioButton(QStringLiteral("Specify type"), this), ID_SPECIFY_TYPE,
                                  {151, 10, 57, 8});
    // Each starts a group of its own; the page keeps them exclusive.
    m_pAllFiles->setAutoExclusive(false);
    m_pSpecifyType->setAutoExclusive(false);
    m_pPattern = PlaceControl(new QLineEdit(this), ID_PATTERN, {215, 8, 73, 12});
    // Item order is what FormValues passes as m_nStampIndex; OnInitDialog selects index 1,
    // Modified Date.
    m_pStamp =
        AddChoiceList(this, ID_STAMP, {25, 29, 70, 12}, {"Created Date", "Modified Date", "Accessed Date"});
    // The index goes to PrepareSearch as m_nDateModeIndex, while the texts any and is between are
    // also compared with DATE_MODE_ANY and DATE_MODE_BETWEEN.
    m_pDateMode = AddChoiceList(this, ID_DATE_MODE, {25, 46, 70, 12},
                                {"any", "is", "is before", "is after", "is between"});
    m_pSizeMode = AddChoiceList(this, ID_SIZE_MODE, {25, 98, 70, 12},
                                {"any", "is more than", "is less than", "is between"});
    m_pSizeFrom = AddNumberEdit(this, ID_SIZE_FROM, {178, 98, 71, 12});
    // The To bound stays hidden unless the size mode is is between.
    m_pSizeTo = AddNumberEdit(this, ID_SIZE_TO, {271, 98, 71, 12});
    m_pAdd = AddButton(this, ID_ADD, {267, 124, 78, 13}, "Add");
    m_pLocations = PlaceControl(new CCustomList(this), ID_LOCATIONS, {8, 124, 255, 56});
    m_pFind = AddButton(this, ID_FIND, {267, 166, 78, 13}, "Find");
    // A starting rectangle only: resizeEvent resets it, along with the results frame, the Delete
    // button and the totals label, to follow the page size.
    m_pResults = PlaceControl(new CCustomList(this), ID_RESULTS, {6, 196, 341, 107});
    AddFrame(this, ID_NONE, {4, 0, 346, 184}, "Search for files");
    m_pDateToLabel = AddLabel(this, ID_DATE_TO_LABEL, {117, 63, 17, 8}, "To");
    AddFrame(this, ID_NONE, {4, 113, 346, 71}, "Search Locations");
    // Kept so that resizeEvent can stretch the frame with the page.
    m_pResultsFrame = AddFrame(this, ID_RESULTS_FRAME, {4, 185, 346, 137}, "Search Results");
    m_pSizeFromLabel = AddLabel(this, ID_SIZE_FROM_LABEL, {156, 100, 17, 8}, "From");
    m_pSizeToLabel = AddLabel(this, ID_SIZE_TO_LABEL, {258, 100, 9, 8}, "To");
    m_pEmptyList = AddButton(this, ID_EMPTY_LIST, {267, 152, 78, 13}, "Empty list");
    m_pRemove = AddButton(this, ID_REMOVE, {267, 138, 78, 13}, "Remove");
    m_pDateFromLabel = AddLabel(this, ID_DATE_FROM_LABEL, {117, 32, 17, 8}, "From");
    m_pFromDate = AddDatePicker(this, ID_FROM_DATE, {138, 29, 136, 15});
    m_pToTime = AddTimePicker(this, ID_TO_TIME, {279, 60, 63, 15});
    m_pToDate = AddDatePicker(this, ID_TO_DATE, {138, 60, 136, 15});
    // Placeholder text: OnInitDialog hides the label and RefreshResults sets the real count.
    m_pTotals = AddLabel(this, ID_TOTALS, {6, 308, 200, 8}, "1");
    m_pDelete = AddButton(this, ID_DELETE, {252, 305, 95, 14}, "Delete");
    // OnInitDialog selects index 2, MB.
    m_pUnit = AddChoiceList(this, ID_UNIT, {115, 98, 31, 12}, {"B", "KB", "MB", "GB"});
    AddFrame(this, ID_NONE, {4, 20, 346, 164}, "Date");
    m_pFromTime = AddTimePicker(this, ID_FROM_TIME, {279, 29, 63, 15});
    m_pPrecision = AddChoiceList(this, ID_PRECISION, {25, 63, 70, 12}, {"Date", "Date and Time"});
    AddFrame(this, ID_NONE, {4, 86, 346, 98}, "Size");
    // Two columns, N and Disk/Folder, filled row by row in RefreshLocations.
    m_pLocationsModel = new QStandardItemModel(0, std::size(LOCATION_COLUMNS), this);
    m_pLocations->setModel(m_pLocationsModel);
    // Reads the shared result table, but shows no rows until RefreshResults calls Refresh.
    m_pResultsModel = new CResultsModel(m_appData, this);
    m_pResults->setModel(m_pResultsModel);
    m_pResultsMenu = new CResultsMenu(m_pResults);
}

// The names screen readers and accessibility tools know the inputs by: the caption or label beside each.
void CWindowWiperEntries::NameControls() {
    // Each pair names one input by the caption beside it; radio buttons and push buttons carry
    // their own text and are not listed.
    const std::pair<QWidget*, const char*> arrNames[] = {{m_pPattern, "Specify type"},
                                                         {m_pStamp, "Date"},
                                                         {m_pDateMode, "Date condition"},
                                                         {m_pPrecision, "Date precision"},
                                                         {m_pFromDate, "From date"},
                                                         {m_pFromTime, "From time"},
                                                         {m_pToDate, "To date"},
                                                         {m_pToTime, "To time"},
                                                         {m_pSizeMode, "Size"},
                                                         {m_pUnit, "Size unit"},
                                                         {m_pSizeFrom, "Size from"},
                                                         {m_pSizeTo, "Size to"},
                                                         {m_pLocations, "Search Locations"},
                                                         {m_pResults, "Search Results"}};
    for (const auto& [pControl, pszName] : arrNames) {
        pControl->setAccessibleName(QString::fromLatin1(pszName));
    }
}

void CWindowWiperEntries::ConnectControls() {
    connect(m_pFind, &QPushButton::clicked, this, &CWindowWiperEntries::OnFind);
    connect(m_pDelete, &QPushButton::clicked, this, &CWindowWiperEntries::OnDelete);
    connect(m_pAdd, &QPushButton::clicked, this, &CWindowWiperEntries::OnAdd);
    connect(m_pRemove, &QPushButton::clicked, this, &CWindowWiperEntries::OnRemove);
    connect(m_pEmptyList, &QPushButton::clicked, this, &CWindowWiperEntries::OnEmptyList);
    // clicked rather than toggled, so the handlers run on a user click only, and they set both
    // flags themselves since auto-exclusion is off.
    connect(m_pAllFiles, &QAbstractButton::clicked, this, &CWindowWiperEntries::OnAllFiles);
    connect(m_pSpecifyType, &QAbstractButton::clicked, this, &CWindowWiperEntries::OnSpecifyType);
    // The stamp and the unit are read at Find; choosing one only exchanges the form.
    for (QComboBox* pList : {m_pStamp, m_pUnit}) {
        connect(pList, &QComboBox::activated, this, [this] { ApplyFormRule([] {}); });
    }
    connect(m_pDateMode, &QComboBox::activated, this, &CWindowWiperEntries::OnDateModeChanged);
    connect(m_pPrecision, &QComboBox::activated, this, &CWindowWiperEntries::OnPrecisionChanged);
    connect(m_pSizeMode, &QComboBox::activated, this, &CWindowWiperEntries::OnSizeModeChanged);
    // The Delete key in the results list is the Delete button, and does nothing while that is disabled.
    auto* pDeleteKey = new QShortcut(QKeySequence::Delete, m_pResults);
    // The key works only while the results list has the focus, so Delete typed in an edit box
    // removes text, not files.
    pDeleteKey->setContext(Qt::WidgetShortcut);
    // click() does nothing on a disabled button, so the key obeys the same state as the button.
    connect(pDeleteKey, &QShortcut::activated, m_pDelete, &QPushButton::click);
    // Only the results list sorts; a click on the locations list's header is left alone.
    connect(m_pResults, &CCustomList::HeaderClicked, this, &CWindowWiperEntries::OnHeaderClick);
    // Selection changes rebuild the cached location rows and the Remove and Empty list states.
    connect(m_pLocations->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CWindowWiperEntries::UpdateLocationSelection);
    // Selection changes refresh the menu's enabled actions and the totals tooltip.
    connect(m_pResults->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CWindowWiperEntries::UpdateResultSelection);
    connect(m_pResults, &CCustomList::ContextMenuRequested, this, &CWindowWiperEntries::ShowResultsMenu);
    connect(m_pResultsMenu->MoveToTrashAction(), &QAction::triggered, this,
            &CWindowWiperEntries::OnMoveToTrash);
    connect(m_pResultsMenu->OpenFolderAction(), &QAction::triggered, this,
            &CWindowWiperEntries::OnOpenContainingFolder);
    connect(m_pResultsMenu->CopyPathAction(), &QAction::triggered, this, &CWindowWiperEntries::OnCopyPath);
    connect(m_pResultsMenu->SaveListAction(), &QAction::triggered, this, &CWindowWiperEntries::OnSaveListAs);
}

void CWindowWiperEntries::OnInitDialog() {
    m_pAdd->setEnabled(true);
    m_pRemove->setEnabled(false);
    m_pEmptyList->setEnabled(false);
    // Locations are not kept from one run to the next.
    m_appData.m_arrLocations.clear();
    m_pLocationsModel->setHorizontalHeaderLabels({QStringLiteral("N"), QStringLiteral("Disk/Folder")});
    for (int nColumn = 0; nColumn < m_pLocationsModel->columnCount(); ++nColumn) {
        // Headings take the same alignment as the cells set in RefreshLocations.
        m_pLocationsModel->setHeaderData(nColumn, Qt::Horizontal, LOCATION_ALIGNMENT.toInt(),
                                         Qt::TextAlignmentRole);
    }
    SetUpList(*m_pLocations, LOCATION_COLUMNS);
    SetUpList(*m_pResults, RESULT_COLUMNS);
    m_pPattern->setEnabled(false);
    // Every choice list starts at its first item; the next two lines then move the stamp to
    // Modified Date and the unit to MB.
    for (QComboBox* pList : {m_pStamp, m_pDateMode, m_pSizeMode, m_pUnit, m_pPrecision}) {
        pList->setCurrentIndex(0);
    }
    m_pStamp->setCurrentIndex(1);
    m_pUnit->setCurrentIndex(2);
    // The pickers, precision and unit show greyed out because the date and size modes start at
    // any.
    for (QWidget* pPicker : std::initializer_list<QWidget*>{m_pFromDate, m_pToDate, m_pFromTime, m_pToTime,
                                                            m_pPrecision, m_pUnit}) {
        SetControlState(pPicker, false, true);
    }
    for (QWidget* pLabel : {m_pDateFromLabel, m_pDateToLabel, m_pSizeFromLabel, m_pSizeToLabel}) {
        SetControlState(pLabel, false, false);
    }
    SetControlState(m_pSizeFrom, false, true);
    // Size To stays hidden until is between is chosen.
    SetControlState(m_pSizeTo, false, false);
    m_pFind->setEnabled(false);
    m_pDelete->setEnabled(false);
    m_pTotals->hide();
    // Both dates start at the current moment, and the times span the whole day, 00:00:00 to
    // 23:59:59.
    const QDateTime dtNow = QDateTime::currentDateTime();
    m_dtFromDate = dtNow;
    m_dtToDate = dtNow;
    m_dtFromTime = ZeroDayAt(0, 0, 0);
    m_dtToTime = ZeroDayAt(23, 59, 59);
    // Writes the fields to the widgets, then reads them back, so each field holds what its widget
    // accepted, such as the texts of the chosen combo items.
    DoDataExchange(false);
    DoDataExchange(true);
}

void CWindowWiperEntries::DoDataExchange(bool bIn) {
    // bIn true copies widgets into fields and false copies fields into widgets; one list of pairs
    // serves both directions, so a pair added here works both ways.
    ExchangeCheck(bIn, *m_pAllFiles, m_bAllFiles);
    ExchangeCheck(bIn, *m_pSpecifyType, m_bSpecifyType);
    ExchangeText(bIn, *m_pPattern, m_strPattern);
    ExchangeDateTime(bIn, *m_pFromDate, m_dtFromDate);
    ExchangeDateTime(bIn, *m_pToDate, m_dtToDate);
    ExchangeDateTime(bIn, *m_pFromTime, m_dtFromTime);
    ExchangeDateTime(bIn, *m_pToTime, m_dtToTime);
    ExchangeChoiceText(bIn, *m_pStamp, m_strStampText);
    ExchangeChoiceText(bIn, *m_pDateMode, m_strDateModeText);
    ExchangeChoiceText(bIn, *m_pPrecision, m_strPrecisionText);
    ExchangeChoiceText(bIn, *m_pUnit, m_strUnitText);
    ExchangeChoiceText(bIn, *m_pSizeMode, m_strSizeModeText);
    ExchangeInteger(bIn, *m_pSizeFrom, m_nSizeFromValue);
    ExchangeInteger(bIn, *m_pSizeTo, m_nSizeToValue);
}

// The rule runs on fresh field values and its changes to them reach the widgets; it may also
// change enabled states directly.
template <typename Rule> void CWindowWiperEntries::ApplyFormRule(Rule rule) {
    DoDataExchange(true);
    rule();
    DoDataExchange(false);
}

void CWindowWiperEntries::OnAllFiles() {
    ApplyFormRule([this] {
        m_bSpecifyType = false;
        m_bAllFiles = true;
        // Any typed pattern is dropped each time All files is chosen.
        m_strPattern = DEFAULT_PATTERN.toStdString();
        m_pPattern->setEnabled(false);
    });
}

void CWindowWiperEntries::OnSpecifyType() {
    ApplyFormRule([this] {
        m_bAllFiles = false;
        m_bSpecifyType = true;
        // The typed pattern is kept; only the edit becomes enabled.
        m_pPattern->setEnabled(true);
    });
}

void CWindowWiperEntries::SetDatePickers(bool bFromDate, bool bFromTime, bool bToDate, bool bToTime) {
    m_pFromDate->setEnabled(bFromDate);
    m_pFromTime->setEnabled(bFromTime);
    m_pToDate->setEnabled(bToDate);
    m_pToTime->setEnabled(bToTime);
}

void CWindowWiperEntries::OnDateModeChanged() {
    ApplyFormRule([this] {
        // Labels are hidden first, so that only is between shows From and To again.
        SetControlState(m_pDateFromLabel, false, false);
        SetControlState(m_pDateToLabel, false, false);
        if (m_strDateModeText == DATE_MODE_ANY) {
            SetDatePickers(false, false, false, false);
            m_pPrecision->setEnabled(false);
            return;
        }
        const bool bBetween = m_strDateModeText == DATE_MODE_BETWEEN;
        // With Date only, is before enables the From date alone; with Date and Time, is between
        // enables all four pickers. m_bDateAndTime comes from the last precision change.
        SetDatePickers(true, m_bDateAndTime, bBetween, bBetween && m_bDateAndTime);
        m_pPrecision->setEnabled(true);
        SetControlState(m_pDateFromLabel, bBetween, bBetween);
        SetControlState(m_pDateToLabel, bBetween, bBetween);
    });
}

void CWindowWiperEntries::OnPrecisionChanged() {
    ApplyFormRule([this] {
        // Changing precision resets both times to the whole-day range, so times typed earlier
        // never carry over to the next choice.
        m_bDateAndTime = m_strPrecisionText == PRECISION_DATE_AND_TIME;
        m_dtFromTime = ZeroDayAt(0, 0, 0);
        m_dtToTime = ZeroDayAt(23, 59, 59);
        const bool bBetween = m_strDateModeText == DATE_MODE_BETWEEN;
        if (m_bDateAndTime) {
            const bool bAny = m_strDateModeText == DATE_MODE_ANY;
            // With times, any disables all four pickers, a single-date mode enables the From date
            // and time, and is between enables all four.
            SetDatePickers(!bAny, !bAny, bBetween, bBetween);
            return;
        }
        // Without times both time pickers go off, and the date pickers keep their state unless the
        // mode is is between.
        m_pFromTime->setEnabled(false);
        m_pToTime->setEnabled(false);
        if (bBetween) {
            m_pFromDate->setEnabled(true);
            m_pToDate->setEnabled(true);
        }
    });
}

void CWindowWiperEntries::OnSizeModeChanged() {
    ApplyFormRule([this] {
        // What only is between shows is hidden first and the unit enabled; the branches below turn
        // back on what each mode needs.
        SetControlState(m_pSizeFromLabel, false, false);
        SetControlState(m_pSizeToLabel, false, false);
        SetControlState(m_pSizeTo, false, false);
        m_pUnit->setEnabled(true);
        if (m_strSizeModeText == SIZE_MODE_BETWEEN) {
            m_pSizeFrom->setEnabled(true);
            SetControlState(m_pSizeTo, true, true);
            SetControlState(m_pSizeFromLabel, true, true);
            SetControlState(m_pSizeToLabel, true, true);
            // Sets the To bound one step above From, clamped at the int32 limit so the sum cannot
            // overflow: with From within a step of the limit, To is the limit itself.
            constexpr std::int32_t nLargest = std::numeric_limits<std::int32_t>::max();
            m_nSizeToValue =
                m_nSizeFromValue > nLargest - SIZE_RANGE_STEP ? nLargest : m_nSizeFromValue + SIZE_RANGE_STEP;
        } else if (m_strSizeModeText == SIZE_MODE_ANY) {
            // The any mode needs no bound and no unit.
            m_pSizeFrom->setEnabled(false);
            m_pUnit->setEnabled(false);
        } else {
            // The remaining modes, is more than and is less than, use the From bound alone.
            m_pSizeFrom->setEnabled(true);
        }
    });
}

SearchFormValues CWindowWiperEntries::FormValues() const {
    SearchFormValues form;
    form.m_bSpecifyType = m_bSpecifyType;
    form.m_strPattern = m_strPattern;
    // Indexes are read from the widgets directly, while flags, texts and dates come from the
    // fields, so DoDataExchange(true) must run first for them to agree.
    form.m_nStampIndex = m_pStamp->currentIndex();
    form.m_nDateModeIndex = m_pDateMode->currentIndex();
    form.m_nSizeModeIndex = m_pSizeMode->currentIndex();
    form.m_bDateAndTime = m_bDateAndTime;
    form.m_dtFromDate = ToLocalDateTime(m_dtFromDate);
    form.m_dtToDate = ToLocalDateTime(m_dtToDate);
    form.m_dtFromTime = ToLocalDateTime(m_dtFromTime);
    form.m_dtToTime = ToLocalDateTime(m_dtToTime);
    form.m_strUnitText = m_strUnitText.toStdString();
    form.m_nSizeFromValue = m_nSizeFromValue;
    form.m_nSizeToValue = m_nSizeToValue;
    return form;
}

void CWindowWiperEntries::OnFind() {
    // The fields must be current before FormValues reads them.
    DoDataExchange(true);
    const CriteriaVerdict verdict = PrepareSearch(m_appData, FormValues(), m_criteria);
    // The results list reloads whatever the verdict, before any warning shows.
    RefreshResults();
    if (verdict != CriteriaVerdict::Accepted) {
        ShowWarning(this, QString::fromLatin1(CriteriaVerdictText(verdict)));
        // A form the criteria refuse stays as typed, for the user to mend.
        if (verdict == CriteriaVerdict::NoLocation) {
            DoDataExchange(false);
        }
        return;
    }
    OpenProgressWindow(CAppData::JOB_SEARCH, "Files Searching");
    DoDataExchange(false);
}

void CWindowWiperEntries::OpenProgressWindow(CAppData::Job nJob, const char* pszCaption) {
    // Opens the window for nJob and turns Find and Delete off at once; the two calls after it
    // bring the location buttons and the menu actions in line with the requested job.
    m_wndProgress->Open(nJob);
    m_wndProgress->setWindowTitle(QString::fromLatin1(pszCaption));
    m_pFind->setEnabled(false);
    m_pDelete->setEnabled(false);
    ApplyLocationButtonRule();
    UpdateResultSelection();
}

CWindowProgressUnDelete& CWindowWiperEntries::ProgressWindow() const {
    return *m_wndProgress;
}

void CWindowWiperEntries::DisableFind() {
    m_pFind->setEnabled(false);
}

void CWindowWiperEntries::RefreshResults() {
    m_pResultsModel->Refresh();
    // The rows listed change only here; sorting reorders them.
    std::vector<std::int32_t> arrListed(static_cast<std::size_t>(m_pResultsModel->rowCount()));
    std::iota(arrListed.begin(), arrListed.end(), 0);
    m_strListedSummary = RowsSummary(arrListed);
    // Refreshed rows are in the table's order.
    m_pResults->HideSortIndicator();
    // The totals label shows from the first refresh on.
    m_pTotals->setText(TotalsText(m_appData.m_nFoundCount.load()));
    m_pTotals->show();
    // Find and Delete come back only when no job runs; during a job they stay as
    // OpenProgressWindow left them.
    if (IsIdle(m_appData)) {
        m_pFind->setEnabled(true);
        m_pDelete->setEnabled(true);
        ApplyLocationButtonRule();
    }
    // Runs last, so the Move to Trash action reads the Delete button's new state.
    UpdateResultSelection();
}

void CWindowWiperEntries::ApplyLocationButtonRule() {
    const std::int32_t nJob = m_appData.m_nRequestedJob;
    // Find is on only with no job requested; Remove and Empty list are off only during a search,
    // so a delete job still lets the list be edited. Add is always on.
    m_pFind->setEnabled(nJob == CAppData::JOB_NONE);
    m_pRemove->setEnabled(nJob != CAppData::JOB_SEARCH && !m_arrSelectedLocations.empty());
    m_pEmptyList->setEnabled(nJob != CAppData::JOB_SEARCH && m_pLocationsModel->rowCount() > 0);
    m_pAdd->setEnabled(true);
}

void CWindowWiperEntries::RefreshLocations() {
    // Rebuilds every row from the shared list, numbered from 1; callers then rebuild the cached
    // selection, since rows removed here leave the selection.
    m_pLocationsModel->removeRows(0, m_pLocationsModel->rowCount());
    for (std::size_t i = 0; i < m_appData.m_arrLocations.size(); ++i) {
        auto* pNumber = new QStandardItem(QString::number(i + 1));
        auto* pPath =
            new QStandardItem(QFile::decodeName(QByteArray::fromStdString(m_appData.m_arrLocations[i])));
        for (QStandardItem* pItem : {pNumber, pPath}) {
            pItem->setTextAlignment(LOCATION_ALIGNMENT);
            pItem->setEditable(false);
            // Both cells carry the location's index in the user role.
            pItem->setData(static_cast<int>(i), Qt::UserRole);
        }
        m_pLocationsModel->appendRow({pNumber, pPath});
    }
    ApplyLocationButtonRule();
}

void CWindowWiperEntries::UpdateLocationSelection() {
    m_arrSelectedLocations.clear();
    for (const QModelIndex& index : m_pLocations->selectionModel()->selectedRows()) {
        m_arrSelectedLocations.push_back(index.row());
    }
    // Sorted ascending, so that OnRemove can walk it from the back.
    std::sort(m_arrSelectedLocations.begin(), m_arrSelectedLocations.end());
    ApplyLocationButtonRule();
}

void CWindowWiperEntries::OnAdd() {
    DoDataExchange(true);
    // Cleared first, so after a cancelled chooser m_strChosenFolder is empty.
    m_strChosenFolder.clear();
    const QString strFolder = ChooseFolder(QStringLiteral("Please, choose the folder..."), window());
    if (!strFolder.isEmpty()) {
        // Stored in the file system's encoding, the same one RefreshLocations decodes.
        m_strChosenFolder = QFile::encodeName(strFolder).toStdString();
        AddLocation(m_strChosenFolder);
    }
    DoDataExchange(false);
}

void CWindowWiperEntries::AddLocation(const std::string& strFolder) {
    const auto& arrLocations = m_appData.m_arrLocations;
    // Duplicates are refused by exact string comparison.
    if (std::find(arrLocations.begin(), arrLocations.end(), strFolder) != arrLocations.end()) {
        ShowWarning(this, QStringLiteral("This folder is already in list"));
        return;
    }
    m_appData.m_arrLocations.push_back(strFolder);
    RefreshLocations();
    // The refresh empties the model, so the cached selection is rebuilt from what remains.
    UpdateLocationSelection();
}

void CWindowWiperEntries::OnRemove() {
    const std::size_t nCount = m_arrSelectedLocations.size();
    // Nothing happens with no selection or when the user declines.
    if (nCount < 1 ||
        !AskWarning(this, QStringLiteral("Do you want to remove %1 item(s) from list?").arg(nCount))) {
        return;
    }
    // Descending, so that each index still names the row it named before.
    for (auto it = m_arrSelectedLocations.rbegin(); it != m_arrSelectedLocations.rend(); ++it) {
        m_appData.m_arrLocations.erase(m_appData.m_arrLocations.begin() + *it);
    }
    RefreshLocations();
    UpdateLocationSelection();
}

void CWindowWiperEntries::OnEmptyList() {
    if (!AskWarning(this, QStringLiteral("Do you want to empty list?"))) {
        return;
    }
    // Clears the shared list, not just the view.
    m_appData.m_arrLocations.clear();
    RefreshLocations();
    UpdateLocationSelection();
}

void CWindowWiperEntries::OnHeaderClick(int nColumn) {
    m_pResultsModel->SortByColumn(nColumn);
    // SortByColumn ignores a column outside the result columns; the indicator shows only when the
    // sort took that column.
    if (m_pResultsModel->SortedColumn() == nColumn) {
        m_pResults->ShowSortIndicator(nColumn, m_pResultsModel->SortAscending());
    }
}

std::vector<std::int32_t> CWindowWiperEntries::SelectedResultRows() const {
    // One index per fully selected row, sorted by list row, so the result rows come in the list's
    // current order rather than the table's.
    QModelIndexList arrSelected = m_pResults->selectionModel()->selectedRows(0);
    std::sort(arrSelected.begin(), arrSelected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<std::int32_t> arrRows;
    arrRows.reserve(static_cast<std::size_t>(arrSelected.size()));
    for (const QModelIndex& index : arrSelected) {
        arrRows.push_back(m_pResultsModel->ResultRow(index.row()));
    }
    return arrRows;
}

void CWindowWiperEntries::CollectMarkedRows() {
    m_arrMarkedRows = SelectedResultRows();
    // Every mark is reset to 0 and only the selected rows get 1, so marks from an earlier removal
    // never carry over.
    m_appData.m_results.SetAllMarks(0);
    for (const std::int32_t nRow : m_arrMarkedRows) {
        m_appData.m_results.SetMark(nRow, 1);
    }
}

void CWindowWiperEntries::OnDelete() {
    RemoveMarkedFiles(CDelEntriesThread::DELETE_FOR_GOOD);
}

void CWindowWiperEntries::OnMoveToTrash() {
    // Only when Delete could run: never beside a running job.
    if (m_pDelete->isEnabled()) {
        RemoveMarkedFiles(CDelEntriesThread::MOVE_TO_TRASH);
    }
}

void CWindowWiperEntries::RemoveMarkedFiles(CDelEntriesThread::DeleteMode nMode) {
    // The marks are written before the question, so a declined question leaves them set without
    // starting a job.
    CollectMarkedRows();
    if (m_arrMarkedRows.empty()) {
        ShowWarning(this, QStringLiteral("Please select any file."));
        return;
    }
    const bool bTrash = nMode == CDelEntriesThread::MOVE_TO_TRASH;
    // Only the trash question adds the count and total size of the selection.
    const QString strQuestion =
        bTrash ? QStringLiteral("Do you really want to move selected file(s) to the trash?\n") +
                     RowsSummary(m_arrMarkedRows)
               : QStringLiteral("Do you really want to delete selected file(s)?");
    if (!AskWarning(this, strQuestion)) {
        return;
    }
    // Set before OpenProgressWindow, so it holds this request's mode when the job opens.
    m_nRemovalMode = nMode;
    OpenProgressWindow(CAppData::JOB_DELETE, bTrash ? "Moving Files to Trash" : "Deleting Files");
    // Refreshed right after opening, so the buttons and menu reflect the requested job.
    RefreshResults();
}

void CWindowWiperEntries::OnOpenContainingFolder() {
    // The row clicked is the current one; a selection made otherwise gives its first row.
    const int nViewRow = m_pResults->currentIndex().row();
    std::int32_t nRow = m_pResultsModel->ResultRow(nViewRow);
    // If the current row is not selected, the first selected row in list order is used; with none
    // selected, nothing opens.
    if (!m_pResults->selectionModel()->isRowSelected(nViewRow)) {
        const std::vector<std::int32_t> arrSelected = SelectedResultRows();
        nRow = arrSelected.empty() ? -1 : arrSelected[0];
    }
    if (nRow >= 0) {
        ShowInFileManager(m_appData.m_results.Folder(nRow), m_appData.m_results.Name(nRow), this);
    }
}

void CWindowWiperEntries::OnCopyPath() {
    const std::vector<std::int32_t> arrRows = SelectedResultRows();
    if (!arrRows.empty()) {
        // The clipboard takes ownership of the mime data built for the rows in list order.
        QGuiApplication::clipboard()->setMimeData(ResultPathsMimeData(m_appData, arrRows));
    }
}

void CWindowWiperEntries::OnSaveListAs() {
    // Starts in the home folder with a default file name; a name typed without an extension gets
    // .csv.
    QFileDialog dialog(window(), QStringLiteral("Save List As"),
                       QDir::home().filePath(QStringLiteral("vetusweep-results.csv")),
                       QStringLiteral("CSV files (*.csv);;All files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // Only an accepted dialog that names a file saves the list.
    if (CModalRun::Exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        SaveList(dialog.selectedFiles().first());
    }
}

bool CWindowWiperEntries::SaveList(const QString& strPath) {
    // Every shown row is saved in its sorted order, not only the selection.
    std::vector<std::int32_t> arrRows(static_cast<std::size_t>(m_pResultsModel->rowCount()));
    for (std::size_t i = 0; i < arrRows.size(); ++i) {
        arrRows[i] = m_pResultsModel->ResultRow(static_cast<int>(i));
    }
    const QString strError = SaveResultsAsCsv(strPath, m_appData, arrRows);
    if (!strError.isEmpty()) {
        // On failure the path and the error text are shown, and the result is false.
        ShowWarning(this, QStringLiteral("The list cannot be saved to \"%1\": %2").arg(strPath, strError));
    }
    return strError.isEmpty();
}

void CWindowWiperEntries::ShowResultsMenu(const QPoint& globalPos) {
    // The actions are enabled from the current selection just before the menu pops up.
    UpdateResultSelection();
    m_pResultsMenu->popup(globalPos);
}

void CWindowWiperEntries::UpdateResultSelection() {
    const std::vector<std::int32_t> arrSelected = SelectedResultRows();
    // Move to Trash follows the Delete button's enabled state, so it obeys the same job rules.
    m_pResultsMenu->EnableActions(static_cast<int>(arrSelected.size()), m_pResultsModel->rowCount(),
                                  m_pDelete->isEnabled());
    m_pTotals->setToolTip(
        QStringLiteral("Selected: %1\nListed: %2").arg(RowsSummary(arrSelected), m_strListedSummary));
}

QString CWindowWiperEntries::RowsSummary(const std::vector<std::int32_t>& arrRows) const {
    // The sizes are summed as unsigned 64-bit values before formatting.
    std::uint64_t nBytes = 0;
    for (const std::int32_t nRow : arrRows) {
        nBytes += m_appData.m_results.Size(nRow);
    }
    return QString::fromStdString(FileCountAndSizeText(static_cast<std::int64_t>(arrRows.size()), nBytes));
}

void CWindowWiperEntries::resizeEvent(QResizeEvent* pEvent) {
    CPage::resizeEvent(pEvent);
    const int nWidth = width();
    const int nHeight = height();
    // The frame and list stretch with the page's width and height, while Delete keeps to the
    // bottom right and the totals label to the bottom left.
    m_pResultsFrame->setGeometry(ScaledPixelsX(6), ScaledPixelsY(300), nWidth - ScaledPixelsX(12),
                                 nHeight - ScaledPixelsY(310));
    m_pResults->setGeometry(ScaledPixelsX(9), ScaledPixelsY(315), nWidth - ScaledPixelsX(18),
                            nHeight - ScaledPixelsY(355));
    m_pDelete->setGeometry(nWidth - ScaledPixelsX(158), nHeight - ScaledPixelsY(39), ScaledPixelsX(150),
                           ScaledPixelsY(25));
    m_pTotals->setGeometry(ScaledPixelsX(9), nHeight - ScaledPixelsY(39), TotalsWidth(*m_pTotals),
                           ScaledPixelsY(25));
}
