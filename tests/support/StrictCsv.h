#pragma once

#include <optional>
#include <string>
#include <vector>

// A strict RFC 4180 reader: quoted fields may hold commas, quotes doubled and line breaks; records end
// with CRLF. Nothing when the text breaks the format.
std::optional<std::vector<std::vector<std::string>>> ReadStrictCsv(const std::string& strText);
