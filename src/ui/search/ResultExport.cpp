/*
 * Turns result rows into a CSV file and into clipboard data, each addressing rows by index into
 * appData's results, in the order given.
 */
#include "ui/search/ResultExport.h"

#include "app/CAppData.h"
#include "engine/DelimitedRows.h"
#include "ui/common/EngineText.h"
#include "ui/search/FileManagerView.h"

#include <QMimeData>
#include <QSaveFile>
#include <QUrl>

QString SaveResultsAsCsv(const QString& strPath, const CAppData& appData,
                         const std::vector<std::int32_t>& arrRows) {
    // QSaveFile writes to a temporary file and replaces strPath only on commit, so a failure
    // leaves the old file as it was.
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    std::string strText = DelimitedHeading(RowDelimiting::CSV);
    for (const std::int32_t nRow : arrRows) {
        strText += DelimitedRow(ListedResultRow(appData, nRow), RowDelimiting::CSV);
    }
    // A short write and a failed commit both return the file's error string; without a commit the
    // temporary file is discarded.
    if (file.write(strText.data(), static_cast<qint64>(strText.size())) !=
            static_cast<qint64>(strText.size()) ||
        !file.commit()) {
        return file.errorString();
    }
    return {};
}

QMimeData* ResultPathsMimeData(const CAppData& appData, const std::vector<std::int32_t>& arrRows) {
    QStringList arrLines;
    QList<QUrl> arrUrls;
    for (const std::int32_t nRow : arrRows) {
        const std::string strPath = appData.m_results.Folder(nRow) + appData.m_results.Name(nRow);
        arrLines.append(EngineText(strPath));
        arrUrls.append(ExactFileUrl(strPath));
    }
    auto* pData = new QMimeData;
    pData->setUrls(arrUrls);
    // After the URLs, which would otherwise become the text.
    pData->setText(arrLines.join(QLatin1Char('\n')));
    return pData;
}
