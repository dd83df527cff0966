#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class CAppData;
class QMimeData;

// Writes result rows arrRows of the table, in that order, as CSV (the heading first, the rows as
// vetusweep-cli --format csv writes them) to strPath, replacing it whole or not at all. The reason when it
// fails, else an empty text.
QString SaveResultsAsCsv(const QString& strPath, const CAppData& appData,
                         const std::vector<std::int32_t>& arrRows);

// The full paths of result rows arrRows for the clipboard: as text, one per line in that order, and as
// file URLs that keep each path's bytes exactly, for a file manager's paste.
QMimeData* ResultPathsMimeData(const CAppData& appData, const std::vector<std::int32_t>& arrRows);
