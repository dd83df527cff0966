#pragma once

#include <string>
#include <string_view>
#include <vector>

// One entry of a help file's contents: its title, the topic it opens (a path inside the help file,
// empty for a heading that opens none) and the entries nested under it.
struct HelpContentsEntry {
    std::string m_strName;
    std::string m_strLocal;
    std::vector<HelpContentsEntry> m_arrChildren;

    bool operator==(const HelpContentsEntry&) const = default;
};

// The entries of a contents file ("Table of Contents.hhc": an HTML sitemap whose <OBJECT
// type="text/sitemap"> items carry "Name" and "Local" params and nest by <UL>), in file order. Texts come
// back with their character references decoded; what cannot be read as such an item is passed over.
std::vector<HelpContentsEntry> ParseHelpContents(std::string_view text);
