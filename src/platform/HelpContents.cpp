/*
 * Parses a contents sitemap by jumping from one '<' to the next, so text between tags is ignored.
 * ReadTag gives a tag with its name and attribute names in lower case and its values decoded by
 * DecodeReferences. ParseHelpContents keeps a stack of the open lists and at most one pending
 * item: an OBJECT of the sitemap type starts the item, its PARAM tags fill it, and the closing
 * OBJECT appends it to the innermost list.
 */
#include "platform/HelpContents.h"

#include "platform/TextCase.h"
#include "platform/Utf8.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

namespace {

struct Tag {
    std::string m_strName;
    bool m_bClosing = false;
    std::vector<std::pair<std::string, std::string>> m_arrAttributes;
};

// These are the HTML whitespace characters; vertical tab is not among them.
bool IsSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f';
}

struct NamedReference {
    const char* m_pszName;
    char32_t m_code;
};

// Any other named reference is left as written.
constexpr NamedReference NAMED_REFERENCES[] = {{"amp", U'&'},  {"lt", U'<'},    {"gt", U'>'},
                                               {"quot", U'"'}, {"apos", U'\''}, {"nbsp", U'\u00A0'}};

// The code point of a reference's body ("amp", "#233", "#xE9"); nothing for one this parser does not know.
std::optional<char32_t> ReferenceCode(std::string_view body) {
    for (const auto& [pszName, code] : NAMED_REFERENCES) {
        if (body == pszName) {
            return code;
        }
    }
    // A numeric reference needs at least one character after '#'. Example: "#x" gives "" once both
    // prefixes are removed, and from_chars then fails on the empty text.
    if (body.size() < 2 || body[0] != '#') {
        return std::nullopt;
    }
    int nBase = 10;
    body.remove_prefix(1);
    if (body[0] == 'x' || body[0] == 'X') {
        nBase = 16;
        body.remove_prefix(1);
    }
    std::uint32_t nCode = 0;
    // from_chars accepts no sign or prefix and reports overflow as an error, so "#-1" and
    // "#99999999999" are both refused. Example: "#xE9" reads "E9" in base 16 as 233.
    const auto [pEnd, error] = std::from_chars(body.data(), body.data() + body.size(), nCode, nBase);
    // Surrogates and values past Unicode's range have no UTF-8 form.
    if (error != std::errc() || pEnd != body.data() + body.size() || nCode == 0 || nCode > 0x10FFFF ||
        (nCode >= 0xD800 && nCode <= 0xDFFF)) {
        return std::nullopt;
    }
    return static_cast<char32_t>(nCode);
}

std::string DecodeReferences(std::string_view text) {
    // Long enough for every reference ReferenceCode knows; anything longer stays as written.
    constexpr std::size_t MAX_REFERENCE = 10;
    std::string strOut;
    std::size_t nPos = 0;
    while (nPos < text.size()) {
        const std::size_t nAmp = text.find('&', nPos);
        // When no '&' remains, the count passed to substr runs past the end and is clipped, so the
        // rest of the text is copied.
        strOut.append(text.substr(nPos, nAmp - nPos));
        if (nAmp == std::string_view::npos) {
            break;
        }
        const std::size_t nSemicolon = text.find(';', nAmp);
        std::optional<char32_t> code;
        // The span is measured from '&' to ';'. Example: "&#1114111;" spans 9.
        if (nSemicolon != std::string_view::npos && nSemicolon - nAmp <= MAX_REFERENCE) {
            code = ReferenceCode(text.substr(nAmp + 1, nSemicolon - nAmp - 1));
        }
        if (code) {
            AppendUtf8(strOut, *code);
            nPos = nSemicolon + 1;
        } else {
            // Only the '&' is copied and the scan restarts just after it. Example: "&&amp;" first
            // tries the body "&amp" and fails, then decodes "&amp;", which gives "&&".
            strOut += '&';
            nPos = nAmp + 1;
        }
    }
    return strOut;
}

// Reads the tag whose '<' is at nPos; nPos moves past its '>' (or to the end of a tag never closed).
Tag ReadTag(std::string_view text, std::size_t& nPos) {
    Tag tag;
    std::size_t n = nPos + 1;
    if (n < text.size() && text[n] == '/') {
        tag.m_bClosing = true;
        ++n;
    }
    const std::size_t nNameStart = n;
    // The name also stops at '/', so "<br/>" is read as "br".
    while (n < text.size() && !IsSpace(text[n]) && text[n] != '>' && text[n] != '/') {
        ++n;
    }
    tag.m_strName = LowerCaseText(text.substr(nNameStart, n - nNameStart));
    while (n < text.size() && text[n] != '>') {
        // A stray '/', as in a self-closing tag, is passed over between attributes.
        if (IsSpace(text[n]) || text[n] == '/') {
            ++n;
            continue;
        }
        const std::size_t nAttrStart = n;
        while (n < text.size() && !IsSpace(text[n]) && text[n] != '=' && text[n] != '>') {
            ++n;
        }
        std::string strAttr = LowerCaseText(text.substr(nAttrStart, n - nAttrStart));
        while (n < text.size() && IsSpace(text[n])) {
            ++n;
        }
        std::string strValue;
        if (n < text.size() && text[n] == '=') {
            ++n;
            while (n < text.size() && IsSpace(text[n])) {
                ++n;
            }
            if (n < text.size() && (text[n] == '"' || text[n] == '\'')) {
                const char chQuote = text[n];
                // The value is found by searching for the closing quote, so a '>' inside it does
                // not end the tag. A quote that is never closed runs to the end of the text.
                const std::size_t nClose = text.find(chQuote, n + 1);
                const std::size_t nEnd = nClose == std::string_view::npos ? text.size() : nClose;
                strValue = DecodeReferences(text.substr(n + 1, nEnd - n - 1));
                n = nClose == std::string_view::npos ? nEnd : nEnd + 1;
            } else {
                const std::size_t nValueStart = n;
                while (n < text.size() && !IsSpace(text[n]) && text[n] != '>') {
                    ++n;
                }
                strValue = DecodeReferences(text.substr(nValueStart, n - nValueStart));
            }
        }
        // An attribute with no '=' gets an empty value.
        tag.m_arrAttributes.emplace_back(std::move(strAttr), std::move(strValue));
    }
    nPos = n < text.size() ? n + 1 : n;
    return tag;
}

std::string Attribute(const Tag& tag, std::string_view name) {
    for (const auto& [strName, strValue] : tag.m_arrAttributes) {
        if (strName == name) {
            return strValue;
        }
    }
    // A missing attribute and an empty one give the same result.
    return std::string();
}

} // namespace

std::vector<HelpContentsEntry> ParseHelpContents(std::string_view text) {
    std::vector<HelpContentsEntry> arrRoot;
    // The lists that <UL> opened and are still open; entries go into the innermost.
    std::vector<std::vector<HelpContentsEntry>*> arrOpenLists;
    std::optional<HelpContentsEntry> item;
    std::size_t nPos = 0;
    while ((nPos = text.find('<', nPos)) != std::string_view::npos) {
        if (text.substr(nPos, 4) == "<!--") {
            const std::size_t nEnd = text.find("-->", nPos + 4);
            // A comment that is never closed ends the parse.
            nPos = nEnd == std::string_view::npos ? text.size() : nEnd + 3;
            continue;
        }
        const Tag tag = ReadTag(text, nPos);
        // The list is chosen before the tag is handled. The pointers on the stack stay valid
        // because entries go only into the innermost list, and an outer list is never changed
        // while a list nested in one of its entries is open.
        std::vector<HelpContentsEntry>& current = arrOpenLists.empty() ? arrRoot : *arrOpenLists.back();
        if (tag.m_strName == "ul" && !tag.m_bClosing) {
            // A list right after an entry nests under it; one with no entry before it adds to the list
            // it stands in.
            arrOpenLists.push_back(arrOpenLists.empty() || current.empty() ? &current
                                                                           : &current.back().m_arrChildren);
        } else if (tag.m_strName == "ul") {
            // A closing </UL> with no open list is ignored.
            if (!arrOpenLists.empty()) {
                arrOpenLists.pop_back();
            }
        } else if (tag.m_strName == "object" && !tag.m_bClosing) {
            // A new OBJECT drops any unfinished item. An OBJECT of another type leaves no item, so
            // its params are ignored.
            item.reset();
            if (LowerCaseText(Attribute(tag, "type")) == "text/sitemap") {
                item.emplace();
            }
        } else if (tag.m_strName == "object") {
            if (item) {
                current.push_back(std::move(*item));
                item.reset();
            }
        } else if (tag.m_strName == "param" && item) {
            const std::string strParam = LowerCaseText(Attribute(tag, "name"));
            // A repeated param keeps its first value, as the contents pane shows it.
            std::string& strTarget = strParam == "name" ? item->m_strName : item->m_strLocal;
            // Params named anything other than name or local are skipped here, even though
            // strTarget points at m_strLocal.
            if ((strParam == "name" || strParam == "local") && strTarget.empty()) {
                strTarget = Attribute(tag, "value");
            }
        }
    }
    return arrRoot;
}
