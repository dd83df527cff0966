#include "CliArguments.h"

#include "platform/LocalTime.h"

#include <array>
#include <charconv>
#include <limits>
#include <string_view>

namespace {

struct ParseState {
    FindRequest& m_request;
    bool m_bSizeToGiven = false;
    // The option that gave a time of day, if any: it needs precision datetime.
    std::string_view m_timeOption;
};

using Handler = std::string (*)(ParseState&, std::string_view, const std::string&);

std::string Quoted(const std::string& strValue) {
    return "'" + strValue + "'";
}

template <std::size_t N>
std::string PickChoice(std::string_view option, const std::string& strValue,
                       const std::array<std::string_view, N>& arrNames, std::int32_t& nIndex) {
    std::string strAccepted;
    for (std::size_t i = 0; i < N; ++i) {
        if (strValue == arrNames[i]) {
            nIndex = static_cast<std::int32_t>(i);
            return {};
        }
        strAccepted += (i == 0 ? "" : ", ") + std::string(arrNames[i]);
    }
    return std::string(option) + ": " + Quoted(strValue) + " is not one of " + strAccepted;
}

// Parses exactly nDigits decimal digits at text[nAt].
bool ReadDigits(std::string_view text, std::size_t nAt, std::size_t nDigits, int& nValue) {
    if (text.size() < nAt + nDigits) {
        return false;
    }
    const char* pBegin = text.data() + nAt;
    const auto result = std::from_chars(pBegin, pBegin + nDigits, nValue);
    return result.ec == std::errc() && result.ptr == pBegin + nDigits && nValue >= 0;
}

bool IsLeapYear(int nYear) {
    return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
}

int DaysInMonth(int nYear, int nMonth) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (nMonth == 2 && IsLeapYear(nYear)) ? 29 : DAYS[nMonth - 1];
}

bool ReadDate(std::string_view text, LocalDateTime& value) {
    const bool bShape = text.size() >= 10 && text[4] == '-' && text[7] == '-';
    if (!bShape || !ReadDigits(text, 0, 4, value.m_nYear) || !ReadDigits(text, 5, 2, value.m_nMonth) ||
        !ReadDigits(text, 8, 2, value.m_nDay)) {
        return false;
    }
    return value.m_nYear >= 1601 && value.m_nMonth >= 1 && value.m_nMonth <= 12 && value.m_nDay >= 1 &&
           value.m_nDay <= DaysInMonth(value.m_nYear, value.m_nMonth);
}

bool ReadTime(std::string_view text, LocalDateTime& value) {
    const bool bShape = text.size() == 8 && text[2] == ':' && text[5] == ':';
    return bShape && ReadDigits(text, 0, 2, value.m_nHour) && ReadDigits(text, 3, 2, value.m_nMinute) &&
           ReadDigits(text, 6, 2, value.m_nSecond) && value.m_nHour <= 23 && value.m_nMinute <= 59 &&
           value.m_nSecond <= 59;
}

std::string ReadDateOption(ParseState& state, std::string_view option, const std::string& strValue,
                           LocalDateTime& date, LocalDateTime& time) {
    const std::string strError =
        std::string(option) + ": " + Quoted(strValue) + " is not a date YYYY-MM-DD or YYYY-MM-DD HH:MM:SS";
    const std::string_view text = strValue;
    LocalDateTime parsed;
    if (!ReadDate(text, parsed)) {
        return strError;
    }
    if (text.size() == 10) {
        date = parsed;
        return {};
    }
    const bool bSeparator = text[10] == ' ' || text[10] == 'T';
    if (!bSeparator || !ReadTime(text.substr(11), parsed)) {
        return strError;
    }
    date = parsed;
    time = parsed;
    state.m_timeOption = option;
    return {};
}

std::string ReadCount(std::string_view option, const std::string& strValue, std::int32_t& nValue) {
    const char* pEnd = strValue.data() + strValue.size();
    const auto result = std::from_chars(strValue.data(), pEnd, nValue);
    if (strValue.empty() || result.ec != std::errc() || result.ptr != pEnd || nValue < 0 ||
        strValue[0] == '-') {
        return std::string(option) + ": " + Quoted(strValue) + " is not a whole number from 0 to " +
               std::to_string(std::numeric_limits<std::int32_t>::max());
    }
    return {};
}

// A type the search form accepts but no file can match: only the part of a name after its last dot is
// compared, and as a text, not a pattern.
bool CanNeverMatch(const std::string& strType) {
    if (!strType.starts_with("*.") || strType == "*.*") {
        return false;
    }
    return strType.find_first_of(".?[;,*", 2) != std::string::npos;
}

std::string OnType(ParseState& state, std::string_view option, const std::string& strValue) {
    if (CanNeverMatch(strValue)) {
        return std::string(option) + ": " + Quoted(strValue) +
               " can never match: one extension is compared, the part of a name after its last dot, as "
               "written (no wildcards, no lists); give one, such as '*.gz'";
    }
    SearchFormValues& form = state.m_request.m_form;
    form.m_bSpecifyType = strValue != "all";
    if (form.m_bSpecifyType) {
        form.m_strPattern = strValue;
    }
    return {};
}

std::string OnStamp(ParseState& state, std::string_view option, const std::string& strValue) {
    static constexpr std::array<std::string_view, 3> NAMES = {"created", "modified", "accessed"};
    return PickChoice(option, strValue, NAMES, state.m_request.m_form.m_nStampIndex);
}

std::string OnDate(ParseState& state, std::string_view option, const std::string& strValue) {
    static constexpr std::array<std::string_view, 5> NAMES = {"any", "is", "before", "after", "between"};
    return PickChoice(option, strValue, NAMES, state.m_request.m_form.m_nDateModeIndex);
}

std::string OnPrecision(ParseState& state, std::string_view option, const std::string& strValue) {
    static constexpr std::array<std::string_view, 2> NAMES = {"date", "datetime"};
    std::int32_t nIndex = 0;
    std::string strError = PickChoice(option, strValue, NAMES, nIndex);
    state.m_request.m_form.m_bDateAndTime = nIndex == 1;
    return strError;
}

std::string OnFrom(ParseState& state, std::string_view option, const std::string& strValue) {
    SearchFormValues& form = state.m_request.m_form;
    return ReadDateOption(state, option, strValue, form.m_dtFromDate, form.m_dtFromTime);
}

std::string OnTo(ParseState& state, std::string_view option, const std::string& strValue) {
    SearchFormValues& form = state.m_request.m_form;
    return ReadDateOption(state, option, strValue, form.m_dtToDate, form.m_dtToTime);
}

std::string OnSize(ParseState& state, std::string_view option, const std::string& strValue) {
    static constexpr std::array<std::string_view, 4> NAMES = {"any", "more", "less", "between"};
    return PickChoice(option, strValue, NAMES, state.m_request.m_form.m_nSizeModeIndex);
}

std::string OnSizeFrom(ParseState& state, std::string_view option, const std::string& strValue) {
    return ReadCount(option, strValue, state.m_request.m_form.m_nSizeFromValue);
}

std::string OnSizeTo(ParseState& state, std::string_view option, const std::string& strValue) {
    state.m_bSizeToGiven = true;
    return ReadCount(option, strValue, state.m_request.m_form.m_nSizeToValue);
}

std::string OnUnit(ParseState& state, std::string_view option, const std::string& strValue) {
    static constexpr std::array<std::string_view, 4> NAMES = {"B", "KB", "MB", "GB"};
    std::int32_t nIndex = 0;
    std::string strError = PickChoice(option, strValue, NAMES, nIndex);
    if (strError.empty()) {
        state.m_request.m_form.m_strUnitText = strValue;
    }
    return strError;
}

std::string OnFormat(ParseState& state, std::string_view option, const std::string& strValue) {
    static constexpr std::array<std::string_view, 3> NAMES = {"table", "tsv", "csv"};
    std::int32_t nIndex = 0;
    std::string strError = PickChoice(option, strValue, NAMES, nIndex);
    state.m_request.m_nFormat = static_cast<FindRequest::Format>(nIndex);
    return strError;
}

std::string OnOnError(ParseState& state, std::string_view option, const std::string& strValue) {
    static constexpr std::array<std::string_view, 4> NAMES = {"ask", "skip", "skip-all", "cancel"};
    std::int32_t nIndex = 0;
    std::string strError = PickChoice(option, strValue, NAMES, nIndex);
    state.m_request.m_nOnError = static_cast<FindRequest::OnError>(FindRequest::ON_ERROR_ASK + nIndex);
    return strError;
}

struct OptionSpec {
    std::string_view m_name;
    Handler m_handler;
};

constexpr std::array<OptionSpec, 12> OPTIONS = {{
    {"--type", OnType},
    {"--stamp", OnStamp},
    {"--date", OnDate},
    {"--precision", OnPrecision},
    {"--from", OnFrom},
    {"--to", OnTo},
    {"--size", OnSize},
    {"--size-from", OnSizeFrom},
    {"--size-to", OnSizeTo},
    {"--unit", OnUnit},
    {"--format", OnFormat},
    {"--on-error", OnOnError},
}};

// Options that take no value.
bool ReadFlag(const std::string& strArgument, FindRequest& request) {
    if (strArgument == "--help" || strArgument == "-h") {
        request.m_bHelp = true;
    } else if (strArgument == "--delete") {
        request.m_bDelete = true;
    } else if (strArgument == "--yes") {
        request.m_bYes = true;
    } else if (strArgument == "--follow" || strArgument == "-L") {
        request.m_walk.m_bFollowLinks = true;
    } else if (strArgument == "--one-file-system" || strArgument == "-x") {
        request.m_walk.m_bOneFileSystem = true;
    } else {
        return false;
    }
    return true;
}

const OptionSpec* FindOption(std::string_view name) {
    for (const OptionSpec& option : OPTIONS) {
        if (option.m_name == name) {
            return &option;
        }
    }
    return nullptr;
}

// "dir/" and "dir" name one location; the root stays "/".
std::string LocationText(std::string strPath) {
    while (strPath.size() > 1 && strPath.ends_with('/')) {
        strPath.pop_back();
    }
    return strPath;
}

void AddLocation(FindRequest& request, const std::string& strPath) {
    const std::string strLocation = LocationText(strPath);
    for (const std::string& strKnown : request.m_arrLocations) {
        if (strKnown == strLocation) {
            return;
        }
    }
    request.m_arrLocations.push_back(strLocation);
}

// The form's own rules that follow from several options at once.
std::string Complete(ParseState& state) {
    SearchFormValues& form = state.m_request.m_form;
    if (!state.m_timeOption.empty() && !form.m_bDateAndTime) {
        return std::string(state.m_timeOption) + ": a time of day needs --precision datetime";
    }
    if (form.m_nSizeModeIndex == 3 && !state.m_bSizeToGiven) {
        if (form.m_nSizeFromValue > std::numeric_limits<std::int32_t>::max() - 10) {
            return "--size-from: too large for --size between without --size-to";
        }
        form.m_nSizeToValue = form.m_nSizeFromValue + 10;
    }
    return {};
}

} // namespace

std::string ParseFindArguments(const std::vector<std::string>& arrArguments, FindRequest& request) {
    const LocalDateTime today = CurrentLocalDateTime();
    request.m_form.m_dtFromDate = today;
    request.m_form.m_dtToDate = today;
    ParseState state{request, false, {}};
    bool bOptionsOver = false;
    for (std::size_t i = 0; i < arrArguments.size(); ++i) {
        const std::string& strArgument = arrArguments[i];
        if (bOptionsOver || !strArgument.starts_with("-") || strArgument == "-") {
            AddLocation(request, strArgument);
            continue;
        }
        if (strArgument == "--") {
            bOptionsOver = true;
            continue;
        }
        if (ReadFlag(strArgument, request)) {
            if (request.m_bHelp) {
                return {};
            }
            continue;
        }
        const std::size_t nEquals = strArgument.find('=');
        const std::string_view name = std::string_view(strArgument).substr(0, nEquals);
        const OptionSpec* pOption = FindOption(name);
        if (pOption == nullptr) {
            return Quoted(strArgument) + " is not an option; see --help";
        }
        std::string strValue;
        if (nEquals != std::string::npos) {
            strValue = strArgument.substr(nEquals + 1);
        } else if (i + 1 < arrArguments.size()) {
            strValue = arrArguments[++i];
        } else {
            return std::string(name) + ": needs a value";
        }
        if (std::string strError = pOption->m_handler(state, name, strValue); !strError.empty()) {
            return strError;
        }
    }
    return Complete(state);
}

std::string FindUsageText() {
    return R"(Usage: vetusweep-cli [options] LOCATION...
Finds the files in the given folders (and all folders below them) that match the criteria, and lists
them: N, Name, Type, Location, Size, Date, then the total. At most 100000 files are listed.

Options (defaults as the search page opens):
  --type all|PATTERN       every file (default), or one extension typed as *.EXT, e.g. --type '*.doc';
                           '*.*' and '*.' mean every file; case does not matter; one extension only:
                           '*.tar.gz', '*.t?t' or '*.doc;*.txt' are refused, as they never match
  --stamp created|modified|accessed
                           which time stamp the date is compared with (default modified)
  --date any|is|before|after|between
                           how the stamp is compared (default any); every bound is included
  --precision date|datetime
                           whole days (default) or dates with times of day
  --from DATE, --to DATE   YYYY-MM-DD, or with --precision datetime YYYY-MM-DD HH:MM:SS; default today
                           (times 00:00:00 and 23:59:59); --date is/before/after read only --from
  --size any|more|less|between
                           how the size is compared (default any); the bounds are included
  --size-from N, --size-to N
                           whole numbers of the unit (defaults 0 and 10; with --size between and no
                           --size-to, it is --size-from + 10)
  --unit B|KB|MB|GB        size unit (default MB); KB = 1024 bytes, MB = 1024 KB, GB = 1024 MB
  --format table|tsv|csv   output: aligned table (default), tab-separated, or CSV (RFC 4180)
  --delete                 after listing them, delete every file found (for good: no waste bin);
                           asks "Do you really want to delete selected file(s)?" first
  --yes                    delete without asking (needed when the input is not a terminal)
  -L, --follow             enter links to folders found below the locations, each folder once;
                           without it a link is listed as itself and never entered
  -x, --one-file-system    do not enter folders on another file system than their location's
  --on-error ask|skip|skip-all|cancel
                           a file that cannot be deleted: ask (on a terminal, the default there),
                           skip it, skip it and all later ones without asking (the default
                           elsewhere), or stop deleting
  -h, --help               show this text

Each LOCATION is searched as its full path with links resolved, so one folder named twice is searched
once. A location that is a link is followed; links found below it are listed as themselves (deleting
one removes the link only) and are entered only with --follow. A location that does not exist is
reported after the search: on a terminal you are asked whether to skip it, skip all such locations or
cancel; otherwise every one is skipped. A folder that cannot be read is named with the reason.
In tsv, tab, line break, carriage return and backslash in a field are written \t, \n, \r and \\; the
table and the messages write control characters as \xHH.
A file is deleted only while its folder and name still name the file the search listed, reached from
its location without following any link; one replaced or changed since is left alone and reported.

Exit status:
  0  searched everything asked (and, with --delete, deleted every file found)
  1  the criteria or locations were refused, or deleting was declined
  2  a bad argument
  3  some files could not be deleted
  4  the search was incomplete: a location missing, a folder that could not be read, or more than
     100000 files found (3 wins when both apply)
)";
}
