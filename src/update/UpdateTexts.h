#pragma once

#include <string>
#include <string_view>

// The log texts of the update check that name the maker's web address, as the user reads them.

// The three lines a failed connection leaves.
std::string ConnectFailureText(std::string_view makerAddress);
// Its first two lines, for a failure once connected.
std::string ShortConnectFailureText();
// "Please visit ... to download the latest version" with its line end.
std::string VisitText(std::string_view makerAddress);
// A body without a notice end or without a version line.
std::string InformationFailureText(std::string_view makerAddress);
