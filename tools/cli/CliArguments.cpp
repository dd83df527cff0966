/*
 * Reads the find tool's command line into a FindRequest. ParseFindArguments builds getopt_long's
 * short and long tables from OPTIONS and passes each answer through ReadOption to a handler. The
 * handler fills the request through ParseState and returns an error text, empty when the value is
 * accepted; the first error ends the parse. Locations are gathered in order, without duplicates.
 * Once every option is read, Complete applies the rules that link several options, such as a time
 * of day needing datetime precision or ages excluding --date.
 */
#include "CliArguments.h"

#include "app/BuildInfo.h"
#include "engine/DateText.h"
#include "platform/FolderReadAhead.h"
#include "platform/LocalTime.h"

#include <array>
#include <charconv>
#include <getopt.h>
#include <limits>
#include <string_view>

namespace {

// Dates before the first year a file time can name are refused.
constexpr int EARLIEST_YEAR = 1601;

// Carries the request being filled, plus what Complete needs to know once every option has been
// read.
struct ParseState {
    FindRequest& m_request;
    // Tells Complete whether --size between must derive --size-to itself.
    bool m_bSizeToGiven = false;
    // The option that gave a time of day, if any: it needs precision datetime.
    std::string m_timeOption;
    // The ages as typed, for the message when they leave no file.
    std::string m_olderThanText;
    std::string m_newerThanText;
};

using Handler = std::string (*)(ParseState&, std::string_view, const std::string&);

// The value goes in as it is; quotes inside it are not escaped.
std::string Quoted(const std::string& strValue) {
    return "'" + strValue + "'";
}

// Matches exactly, case included, and stores the position in arrNames. On failure nIndex is left
// alone and the message lists every name in order, e.g. "--stamp: 'changed' is not one of created,
// modified, accessed".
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
    // Too short a text fails before any byte past its end is read.
    if (text.size() < nAt + nDigits) {
        return false;
    }
    const char* pBegin = text.data() + nAt;
    const auto result = std::from_chars(pBegin, pBegin + nDigits, nValue);
    // from_chars accepts a leading '-', hence the nValue >= 0 test. It must also use all nDigits,
    // so "2a" fails; '+' and spaces are refused by from_chars itself.
    return result.ec == std::errc() && result.ptr == pBegin + nDigits && nValue >= 0;
}

bool ReadDate(std::string_view text, LocalDateTime& value) {
    // At least 10 characters with '-' at positions 4 and 7: "2024-01-31" passes and "2024-1-31"
    // does not.
    const bool bShape = text.size() >= 10 && text[4] == '-' && text[7] == '-';
    if (!bShape || !ReadDigits(text, 0, 4, value.m_nYear) || !ReadDigits(text, 5, 2, value.m_nMonth) ||
        !ReadDigits(text, 8, 2, value.m_nDay)) {
        return false;
    }
    // Leaves the calendar check, with EARLIEST_YEAR as the lower limit, to IsValidDateTime.
    return IsValidDateTime(value, EARLIEST_YEAR);
}

bool ReadTime(std::string_view text, LocalDateTime& value) {
    // Exactly "HH:MM:SS". value already holds the date, so IsValidDateTime checks date and time
    // together.
    const bool bShape = text.size() == 8 && text[2] == ':' && text[5] == ':';
    return bShape && ReadDigits(text, 0, 2, value.m_nHour) && ReadDigits(text, 3, 2, value.m_nMinute) &&
           ReadDigits(text, 6, 2, value.m_nSecond) && IsValidDateTime(value, EARLIEST_YEAR);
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
    // A date alone leaves the option's time field as it was.
    if (text.size() == 10) {
        date = parsed;
        return {};
    }
    // text is longer than 10 here, so text[10] exists. ReadTime needs 8 more characters, 19 in
    // all, as in "2024-01-31T12:00:00".
    const bool bSeparator = text[10] == ' ' || text[10] == 'T';
    if (!bSeparator || !ReadTime(text.substr(11), parsed)) {
        return strError;
    }
    // parsed holds both the date and the time, so the same value goes to both fields.
    date = parsed;
    time = parsed;
    // Kept for Complete, which checks --precision only after every option is read; the last option
    // with a time is the one named.
    state.m_timeOption = option;
    return {};
}

// Refuses empty text, signs, spaces, trailing characters and values outside 0 to nMost. The '-'
// test catches "-0", which from_chars reads as 0. A value that was read but lies above nMost is
// still stored in nValue before the error is returned.
std::string ReadCount(std::string_view option, const std::string& strValue, std::int32_t& nValue,
                      std::int32_t nMost = std::numeric_limits<std::int32_t>::max()) {
    const char* pEnd = strValue.data() + strValue.size();
    const auto result = std::from_chars(strValue.data(), pEnd, nValue);
    if (strValue.empty() || result.ec != std::errc() || result.ptr != pEnd || nValue < 0 || nValue > nMost ||
        strValue[0] == '-') {
        return std::string(option) + ": " + Quoted(strValue) + " is not a whole number from 0 to " +
               std::to_string(nMost);
    }
    return {};
}

// A type the search form accepts but no file can match: only the part of a name after its last dot is
// compared, and as a text, not a pattern.
bool CanNeverMatch(const std::string& strType) {
    // Text not starting with "*." passes, and so do "*.*" and "*.". After the "*.", any '.', '?',
    // '[', ';', ',' or '*' makes a match impossible: "*.tar.gz" and "*.t?t" are refused, "*.gz" is
    // not.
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
    // Any other accepted value becomes the pattern; "all" leaves m_strPattern unchanged.
    form.m_bSpecifyType = strValue != "all";
    if (form.m_bSpecifyType) {
        form.m_strPattern = strValue;
    }
    return {};
}

std::string OnStamp(ParseState& state, std::string_view option, const std::string& strValue) {
    // The index stored is the value's position in NAMES.
    static constexpr std::array<std::string_view, 3> NAMES = {"created", "modified", "accessed"};
    return PickChoice(option, strValue, NAMES, state.m_request.m_form.m_nStampIndex);
}

std::string OnDate(ParseState& state, std::string_view option, const std::string& strValue) {
    // Index 0, "any", is what CompleteAges takes as no date test.
    static constexpr std::array<std::string_view, 5> NAMES = {"any", "is", "before", "after", "between"};
    return PickChoice(option, strValue, NAMES, state.m_request.m_form.m_nDateModeIndex);
}

std::string OnPrecision(ParseState& state, std::string_view option, const std::string& strValue) {
    static constexpr std::array<std::string_view, 2> NAMES = {"date", "datetime"};
    std::int32_t nIndex = 0;
    std::string strError = PickChoice(option, strValue, NAMES, nIndex);
    // Set from nIndex even when the value is refused; the refusal then ends the parse.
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
    // Index 3, "between", is the one Complete checks.
    static constexpr std::array<std::string_view, 4> NAMES = {"any", "more", "less", "between"};
    return PickChoice(option, strValue, NAMES, state.m_request.m_form.m_nSizeModeIndex);
}

std::string OnSizeFrom(ParseState& state, std::string_view option, const std::string& strValue) {
    return ReadCount(option, strValue, state.m_request.m_form.m_nSizeFromValue);
}

std::string OnSizeTo(ParseState& state, std::string_view option, const std::string& strValue) {
    // Marked as given before the value is read, even if the value is refused.
    state.m_bSizeToGiven = true;
    return ReadCount(option, strValue, state.m_request.m_form.m_nSizeToValue);
}

std::string OnUnit(ParseState& state, std::string_view option, const std::string& strValue) {
    static constexpr std::array<std::string_view, 4> NAMES = {"B", "KB", "MB", "GB"};
    std::int32_t nIndex = 0;
    std::string strError = PickChoice(option, strValue, NAMES, nIndex);
    if (strError.empty()) {
        // Stored as the text typed; the index only proves it is one of NAMES.
        state.m_request.m_form.m_strUnitText = strValue;
    }
    return strError;
}

std::string OnFormat(ParseState& state, std::string_view option, const std::string& strValue) {
    static constexpr std::array<std::string_view, 4> NAMES = {"table", "tsv", "csv", "null"};
    std::int32_t nIndex = 0;
    std::string strError = PickChoice(option, strValue, NAMES, nIndex);
    // The cast relies on Format listing its values in the order of NAMES.
    state.m_request.m_nFormat = static_cast<FindRequest::Format>(nIndex);
    return strError;
}

std::string OnNullFormat(ParseState& state, std::string_view, const std::string&) {
    state.m_request.m_nFormat = FindRequest::FORMAT_NULL;
    return {};
}

std::string OnTimeFormat(ParseState& state, std::string_view option, const std::string& strValue) {
    static constexpr std::array<std::string_view, 2> NAMES = {"local", "iso"};
    std::int32_t nIndex = 0;
    std::string strError = PickChoice(option, strValue, NAMES, nIndex);
    // Relies on TimeFormat listing its values in the order of NAMES.
    state.m_request.m_nTimeFormat = static_cast<FindRequest::TimeFormat>(nIndex);
    return strError;
}

// 0 marks an unknown unit, which ReadAge refuses.
std::int64_t UnitSeconds(char cUnit) {
    switch (cUnit) {
    case 's':
        return 1;
    case 'm':
        return 60;
    case 'h':
        return 3600;
    case 'd':
        return 86400;
    case 'w':
        return 604800;
    default:
        return 0;
    }
}

// A whole number above 0 and one unit, such as 30d, in seconds.
std::string ReadAge(std::string_view option, const std::string& strValue, std::int64_t& nSeconds) {
    const std::string strNamed = std::string(option) + ": " + Quoted(strValue);
    const std::string strError =
        strNamed + " is not an age: a whole number above 0 followed by s, m, h, d or w, such as 30d";
    // The unit is the last character; an empty value has none.
    const std::int64_t nUnit = strValue.empty() ? 0 : UnitSeconds(strValue.back());
    // Requiring a digit first refuses signs and spaces; with the unit, at least two characters are
    // needed.
    if (nUnit == 0 || strValue.size() < 2 || strValue[0] < '0' || strValue[0] > '9') {
        return strError;
    }
    // pEnd stops before the unit, and the digits must reach it, so "3x5d" is refused.
    const char* pEnd = strValue.data() + strValue.size() - 1;
    std::int64_t nCount = 0;
    const auto result = std::from_chars(strValue.data(), pEnd, nCount);
    if (result.ptr != pEnd) {
        return strError;
    }
    constexpr std::int64_t MAX_SECONDS = std::numeric_limits<std::int64_t>::max();
    // Either too many digits for int64 or a product that would overflow, e.g. more than
    // MAX_SECONDS / 604800 weeks. An out-of-range read still ends at pEnd, so it gets this far.
    if (result.ec == std::errc::result_out_of_range || nCount > MAX_SECONDS / nUnit) {
        return strNamed + " is too long an age: at most " + std::to_string(MAX_SECONDS) + " seconds";
    }
    // "0d" is refused only after the range check.
    if (nCount == 0) {
        return strError;
    }
    // nSeconds is written only here, so a refused age leaves the request's value untouched.
    nSeconds = nCount * nUnit;
    return {};
}

std::string OnOlderThan(ParseState& state, std::string_view option, const std::string& strValue) {
    // The text is kept as typed, even if refused, for CompleteAges' message.
    state.m_olderThanText = strValue;
    return ReadAge(option, strValue, state.m_request.m_nOlderThanSeconds);
}

std::string OnNewerThan(ParseState& state, std::string_view option, const std::string& strValue) {
    state.m_newerThanText = strValue;
    return ReadAge(option, strValue, state.m_request.m_nNewerThanSeconds);
}

// A pattern is matched against one name at a time, so it can hold no '/'.
std::string OnExclude(ParseState& state, std::string_view option, const std::string& strValue) {
    // Every accepted pattern is appended; repeats are kept.
    if (strValue.empty() || strValue.find('/') != std::string::npos) {
        return std::string(option) + ": " + Quoted(strValue) +
               " is not a name pattern: give one file or folder name, without '/', such as '.git' or "
               "'*.keep'";
    }
    state.m_request.m_walk.m_arrExcludedNames.push_back(strValue);
    return {};
}

std::string OnOnError(ParseState& state, std::string_view option, const std::string& strValue) {
    static constexpr std::array<std::string_view, 4> NAMES = {"ask", "skip", "skip-all", "cancel"};
    std::int32_t nIndex = 0;
    std::string strError = PickChoice(option, strValue, NAMES, nIndex);
    // Relies on the OnError values running from ON_ERROR_ASK in the order of NAMES.
    state.m_request.m_nOnError = static_cast<FindRequest::OnError>(FindRequest::ON_ERROR_ASK + nIndex);
    return strError;
}

// ParseFindArguments returns as soon as this or m_bVersion is set.
std::string OnHelp(ParseState& state, std::string_view, const std::string&) {
    state.m_request.m_bHelp = true;
    return {};
}

std::string OnVersion(ParseState& state, std::string_view, const std::string&) {
    state.m_request.m_bVersion = true;
    return {};
}

std::string OnDelete(ParseState& state, std::string_view, const std::string&) {
    state.m_request.m_bDelete = true;
    return {};
}

std::string OnTrash(ParseState& state, std::string_view, const std::string&) {
    state.m_request.m_bTrash = true;
    return {};
}

std::string OnYes(ParseState& state, std::string_view, const std::string&) {
    state.m_request.m_bYes = true;
    return {};
}

std::string OnFollow(ParseState& state, std::string_view, const std::string&) {
    state.m_request.m_walk.m_bFollowLinks = true;
    return {};
}

std::string OnOneFileSystem(ParseState& state, std::string_view, const std::string&) {
    state.m_request.m_walk.m_bOneFileSystem = true;
    return {};
}

std::string OnReadAhead(ParseState& state, std::string_view option, const std::string& strValue) {
    std::int32_t nThreads = 0;
    // Capped at FolderReadAhead::MAX_THREADS; 0 is accepted.
    std::string strError = ReadCount(option, strValue, nThreads, FolderReadAhead::MAX_THREADS);
    if (strError.empty()) {
        state.m_request.m_walk.m_nReadAheadThreads = static_cast<std::size_t>(nThreads);
    }
    return strError;
}

// Options without a short form get codes above every letter.
enum LongOnlyCode : int {
    // 256 lies above every char value, so these codes never clash with a letter. HasShortForm
    // relies on CODE_STAMP being the lowest of them.
    CODE_STAMP = 256,
    CODE_DATE,
    CODE_PRECISION,
    CODE_FROM,
    CODE_TO,
    CODE_SIZE,
    CODE_SIZE_FROM,
    CODE_SIZE_TO,
    CODE_UNIT,
    CODE_TIME_FORMAT,
    CODE_OLDER_THAN,
    CODE_NEWER_THAN,
    CODE_DELETE,
    CODE_TRASH,
    CODE_ON_ERROR,
    CODE_READ_AHEAD,
};

struct OptionSpec {
    // Without the leading "--"; empty for an option that has only a short form.
    std::string_view m_name;
    // The short form's letter, or a code of its own.
    int m_nCode;
    bool m_bTakesValue;
    Handler m_handler;
};

// The count 25 must match the entries. This order becomes the order of LongOptions, of the short
// options string and of the names listed for an ambiguous option. Only the '0' entry lacks a long
// form.
constexpr std::array<OptionSpec, 25> OPTIONS = {{
    {"type", 't', true, OnType},
    {"stamp", CODE_STAMP, true, OnStamp},
    {"date", CODE_DATE, true, OnDate},
    {"precision", CODE_PRECISION, true, OnPrecision},
    {"from", CODE_FROM, true, OnFrom},
    {"to", CODE_TO, true, OnTo},
    {"size", CODE_SIZE, true, OnSize},
    {"size-from", CODE_SIZE_FROM, true, OnSizeFrom},
    {"size-to", CODE_SIZE_TO, true, OnSizeTo},
    {"unit", CODE_UNIT, true, OnUnit},
    {"older-than", CODE_OLDER_THAN, true, OnOlderThan},
    {"newer-than", CODE_NEWER_THAN, true, OnNewerThan},
    {"exclude", 'e', true, OnExclude},
    {"format", 'f', true, OnFormat},
    {"", '0', false, OnNullFormat},
    {"time-format", CODE_TIME_FORMAT, true, OnTimeFormat},
    {"delete", CODE_DELETE, false, OnDelete},
    {"trash", CODE_TRASH, false, OnTrash},
    {"yes", 'y', false, OnYes},
    {"on-error", CODE_ON_ERROR, true, OnOnError},
    {"follow", 'L', false, OnFollow},
    {"one-file-system", 'x', false, OnOneFileSystem},
    {"read-ahead", CODE_READ_AHEAD, true, OnReadAhead},
    {"help", 'h', false, OnHelp},
    {"version", 'V', false, OnVersion},
}};

// A linear search that returns nullptr for any code not in OPTIONS, 0 included.
const OptionSpec* FindOption(int nCode) {
    for (const OptionSpec& option : OPTIONS) {
        if (option.m_nCode == nCode) {
            return &option;
        }
    }
    return nullptr;
}

bool HasShortForm(const OptionSpec& option) {
    return option.m_nCode < CODE_STAMP;
}

// How messages name an option: its long form where it has one.
std::string OptionName(const OptionSpec& option) {
    if (option.m_name.empty()) {
        // Only the '0' entry has an empty name, so it is shown as "-0".
        return std::string("-") + static_cast<char>(option.m_nCode);
    }
    return "--" + std::string(option.m_name);
}

// Each named option maps to its code with a null flag pointer, so getopt_long returns the code
// itself. m_name views a whole string literal, so data() ends in a null byte.
std::vector<option> LongOptions() {
    std::vector<option> arrLong;
    for (const OptionSpec& spec : OPTIONS) {
        if (!spec.m_name.empty()) {
            arrLong.push_back({spec.m_name.data(), spec.m_bTakesValue ? required_argument : no_argument,
                               nullptr, spec.m_nCode});
        }
    }
    // The all-zero entry ends getopt_long's table.
    arrLong.push_back({});
    return arrLong;
}

// '-' hands over locations in their place among the options, whatever POSIXLY_CORRECT says; ':' lets
// us word every error ourselves.
std::string ShortOptions() {
    // With OPTIONS as listed, this yields "-:t:e:f:0yLxhV": a ':' follows each letter that takes a
    // value.
    std::string strShort = "-:";
    for (const OptionSpec& spec : OPTIONS) {
        if (HasShortForm(spec)) {
            strShort += static_cast<char>(spec.m_nCode);
            strShort += spec.m_bTakesValue ? ":" : "";
        }
    }
    return strShort;
}

// The arguments as getopt_long wants them: writable, after a program name, ended by a null pointer.
class ArgumentVector {
public:
    // getopt_long starts reading at argv[1], hence the program name. The pointers are taken only
    // after the insert, and m_arrTexts never changes afterwards, so they stay valid.
    explicit ArgumentVector(const std::vector<std::string>& arrArguments) : m_arrTexts(arrArguments) {
        m_arrTexts.insert(m_arrTexts.begin(), "vetusweep-cli");
        for (std::string& strText : m_arrTexts) {
            m_arrPointers.push_back(strText.data());
        }
        m_arrPointers.push_back(nullptr);
    }
    // The final null pointer is not counted.
    int Count() const { return static_cast<int>(m_arrTexts.size()); }
    char** Pointers() { return m_arrPointers.data(); }

private:
    std::vector<std::string> m_arrTexts;
    std::vector<char*> m_arrPointers;
};

// The long options that a shortened name could stand for.
std::vector<std::string> LongOptionsStartingWith(std::string_view prefix) {
    std::vector<std::string> arrNames;
    for (const OptionSpec& option : OPTIONS) {
        // "--si", for example, could stand for --size, --size-from or --size-to.
        if (!option.m_name.empty() && option.m_name.starts_with(prefix)) {
            arrNames.push_back(OptionName(option));
        }
    }
    return arrNames;
}

// getopt_long refused strArgument: an unknown or ambiguous option, or a value given to a flag.
std::string RefusedOptionText(const std::string& strArgument, int nOptionCode) {
    // nOptionCode is getopt_long's optopt. A code found in OPTIONS means a value was given to a
    // flag. Any other nonzero code is an unknown short letter, and 0 leaves the long argument's
    // name to inspect.
    const OptionSpec* pOption = nOptionCode == 0 ? nullptr : FindOption(nOptionCode);
    if (pOption != nullptr) {
        return OptionName(*pOption) + ": takes no value";
    }
    if (nOptionCode != 0) {
        return Quoted(std::string("-") + static_cast<char>(nOptionCode)) + " is not an option; see --help";
    }
    // The name lies between "--" and '=' or the end: "--si=3" gives "si". Without '=', npos - 2 is
    // huge and substr stops at the end.
    const std::string_view name = std::string_view(strArgument).substr(2, strArgument.find('=') - 2);
    const std::vector<std::string> arrMatches = LongOptionsStartingWith(name);
    // Two or more candidates make the name ambiguous; otherwise it is reported as unknown.
    if (arrMatches.size() > 1) {
        std::string strText = Quoted(strArgument) + " is ambiguous: it could be";
        for (std::size_t i = 0; i < arrMatches.size(); ++i) {
            strText += (i == 0 ? " " : ", ") + arrMatches[i];
        }
        return strText;
    }
    return Quoted(strArgument) + " is not an option; see --help";
}

// The option that needs a value, named as it was typed: strArgument is the argument that ended with it.
std::string MissingValueText(const std::string& strArgument, int nOptionCode) {
    // FindOption must find nOptionCode, since the result is used without a check. An option typed
    // in long form, or one without a short form, is named long. "-t" typed last gives "-t: needs a
    // value".
    const OptionSpec* pOption = FindOption(nOptionCode);
    if (strArgument.starts_with("--") || !HasShortForm(*pOption)) {
        return OptionName(*pOption) + ": needs a value";
    }
    return std::string("-") + static_cast<char>(nOptionCode) + ": needs a value";
}

// "dir/" and "dir" name one location; the root stays "/".
std::string LocationText(std::string strPath) {
    // "a//" becomes "a", and "///" becomes "/".
    while (strPath.size() > 1 && strPath.ends_with('/')) {
        strPath.pop_back();
    }
    return strPath;
}

// Compares the trimmed text only; the first appearance keeps its place.
void AddLocation(FindRequest& request, const std::string& strPath) {
    const std::string strLocation = LocationText(strPath);
    for (const std::string& strKnown : request.m_arrLocations) {
        if (strKnown == strLocation) {
            return;
        }
    }
    request.m_arrLocations.push_back(strLocation);
}

// One answer of getopt_long; strArgument is the argument it read last.
std::string ReadOption(ParseState& state, int nCode, const std::string& strArgument) {
    // The leading '-' in the short options makes getopt_long return 1 for each location, with the
    // text in optarg.
    if (nCode == 1) {
        AddLocation(state.m_request, optarg);
        return {};
    }
    // The leading ':' makes a missing value return ':' rather than '?'.
    if (nCode == ':') {
        return MissingValueText(strArgument, optopt);
    }
    // '?' is a refused option; a code with no entry is treated the same way.
    const OptionSpec* pOption = nCode == '?' ? nullptr : FindOption(nCode);
    if (pOption == nullptr) {
        return RefusedOptionText(strArgument, optopt);
    }
    // The handler gets the option's long name whichever form was typed, and an empty value for a
    // flag.
    return pOption->m_handler(state, OptionName(*pOption), optarg == nullptr ? std::string() : optarg);
}

std::string CompleteAges(const ParseState& state) {
    const FindRequest& request = state.m_request;
    const bool bOlder = request.m_nOlderThanSeconds != FindRequest::NO_AGE;
    const bool bNewer = request.m_nNewerThanSeconds != FindRequest::NO_AGE;
    // Index 0 of --date is "any".
    if ((bOlder || bNewer) && request.m_form.m_nDateModeIndex != 0) {
        return std::string(bOlder ? "--older-than" : "--newer-than") +
               ": cannot be combined with --date; give one";
    }
    // The newer-than age must be strictly longer. Both at 7d, or a newer-than of 1d with an
    // older-than of 7d, leave no time between the bounds.
    if (bOlder && bNewer && request.m_nNewerThanSeconds <= request.m_nOlderThanSeconds) {
        return "--newer-than: " + Quoted(state.m_newerThanText) + " must be a longer age than --older-than " +
               Quoted(state.m_olderThanText) + ", or no file can match";
    }
    return {};
}

// The form's own rules that follow from several options at once.
std::string Complete(ParseState& state) {
    SearchFormValues& form = state.m_request.m_form;
    // Checked after every option is read, so --precision may follow --from.
    if (!state.m_timeOption.empty() && !form.m_bDateAndTime) {
        return std::string(state.m_timeOption) + ": a time of day needs --precision datetime";
    }
    // Only for --size between without --size-to: the upper bound becomes --size-from +
    // SIZE_RANGE_STEP, after a check that keeps the sum within int32.
    if (form.m_nSizeModeIndex == 3 && !state.m_bSizeToGiven) {
        if (form.m_nSizeFromValue > std::numeric_limits<std::int32_t>::max() - SIZE_RANGE_STEP) {
            return "--size-from: too large for --size between without --size-to";
        }
        form.m_nSizeToValue = form.m_nSizeFromValue + SIZE_RANGE_STEP;
    }
    if (state.m_request.m_bDelete && state.m_request.m_bTrash) {
        return "give --delete or --trash, not both";
    }
    return CompleteAges(state);
}

} // namespace

std::string ParseFindArguments(const std::vector<std::string>& arrArguments, FindRequest& request) {
    // Both dates default to the current local date before any option can replace them.
    const LocalDateTime today = CurrentLocalDateTime();
    request.m_form.m_dtFromDate = today;
    request.m_form.m_dtToDate = today;
    // Aggregate order: the request, m_bSizeToGiven, then the three texts.
    ParseState state{request, false, {}, {}, {}};
    ArgumentVector argv(arrArguments);
    const std::vector<option> arrLong = LongOptions();
    const std::string strShort = ShortOptions();
    // 0 starts getopt afresh, so that every call reads its own arguments.
    optind = 0;
    // getopt_long then prints nothing itself; ReadOption words every error.
    opterr = 0;
    int nCode = 0;
    while ((nCode = getopt_long(argv.Count(), argv.Pointers(), strShort.c_str(), arrLong.data(), nullptr)) !=
           -1) {
        // optind - 1 is the last argument getopt_long read. In the error cases it is the argument
        // refused or lacking its value.
        if (std::string strError = ReadOption(state, nCode, argv.Pointers()[optind - 1]); !strError.empty()) {
            return strError;
        }
        // Help and version end the parse at once, so later arguments go unchecked; an earlier
        // error still wins.
        if (request.m_bHelp || request.m_bVersion) {
            return {};
        }
    }
    // What follows "--".
    for (int i = optind; i < argv.Count(); ++i) {
        // With '-' in the short options, only arguments after "--" are left for this loop.
        AddLocation(request, argv.Pointers()[i]);
    }
    // Reached only when every option was accepted.
    return Complete(state);
}

std::string FindVersionText() {
    // The program name, the version and a final line break.
    return std::string("vetusweep-cli ") + PROGRAM_VERSION + "\n";
}

// Written by hand: nothing here derives this text from OPTIONS, so a changed option needs its line
// here too.
std::string FindUsageText() {
    return R"(Usage: vetusweep-cli [options] LOCATION...
Finds the files in the given folders (and all folders below them) that match the criteria, and lists
them: N, Name, Type, Location, Size, Date, then the total. Every file found is listed.

Options (defaults as the search page opens). A value follows its option as --opt=VALUE or --opt VALUE
(-t VALUE or -tVALUE for a short form); a long option may be shortened while no other starts the same
way; options and locations may come in any order, and "--" ends the options:
  -t, --type all|PATTERN   every file (default), or one extension typed as *.EXT, e.g. --type '*.doc';
                           '*.*' and '*.' mean every file; case does not matter; one extension only:
                           '*.tar.gz', '*.t?t' or '*.doc;*.txt' are refused, as they never match
  --stamp created|modified|accessed
                           the time stamp that --date, --older-than and --newer-than compare
                           (default modified)
  --date any|is|before|after|between
                           how the stamp is compared (default any); every bound is included
  --precision date|datetime
                           whole days (default) or dates with times of day
  --from DATE, --to DATE   YYYY-MM-DD, or with --precision datetime YYYY-MM-DD HH:MM:SS; default today
                           (times 00:00:00 and 23:59:59); --date is/before/after read only --from
  --older-than AGE, --newer-than AGE
                           files whose stamp (--stamp) is more, or less, than AGE back from the moment
                           the run starts; AGE is a whole number above 0 and one unit: s, m, h, d
                           (days) or w (weeks), e.g. 30d, 12h, 90s; given both, --newer-than is the
                           longer age; not with --date other than any
  --size any|more|less|between
                           how the size is compared (default any); the bounds are included
  --size-from N, --size-to N
                           whole numbers of the unit (defaults 0 and 10; with --size between and no
                           --size-to, it is --size-from + 10)
  --unit B|KB|MB|GB        size unit (default MB); KB = 1024 bytes, MB = 1024 KB, GB = 1024 MB
  -e, --exclude PATTERN    a file or folder name (a shell pattern such as '.git' or '*.keep', no '/')
                           that is neither listed nor entered; may be given many times
  -f, --format table|tsv|csv|null
                           output: aligned table (default), tab-separated, CSV (RFC 4180), or full
                           paths each ended by a NUL byte and nothing else; with tsv and csv standard
                           output holds the heading and the rows only, the totals go to standard error
  -0                       the same as --format null, e.g. for xargs -0
  --time-format local|iso  dates as MM/dd/yy HH:mm:ss (default) or ISO 8601 with the offset, such as
                           2024-01-31T12:00:00+01:00
  --delete                 after listing them, delete every file found (for good: no waste bin);
                           asks "Do you really want to delete selected file(s)?" first
  --trash                  as --delete, but move each file into the trash of its file system
  -y, --yes                delete or move to the trash without asking (needed when the input is not a
                           terminal)
  -L, --follow             enter links to folders found below the locations, each folder once;
                           without it a link is listed as itself and never entered
  -x, --one-file-system    do not enter folders on another file system than their location's
  --read-ahead N           threads that open and list the folders the search enters next while it
                           works, so that a tree not in memory is read from the disk many folders at
                           a time (default 8, at most 64); 0 reads one folder at a time
  --on-error ask|skip|skip-all|cancel
                           a file that cannot be deleted: ask (on a terminal, the default there),
                           skip it, skip it and all later ones without asking (the default
                           elsewhere), or stop deleting
  -h, --help               show this text
  -V, --version            show the version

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
  0  searched everything asked (and, with --delete or --trash, removed every file found)
  1  the criteria or locations were refused, or deleting was declined
  2  a bad argument
  3  some files could not be deleted or moved to the trash
  4  the search was incomplete: a location missing or a folder that could not be read (3 wins when
     both apply)
)";
}
