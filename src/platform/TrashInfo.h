#pragma once

#include <cstdint>
#include <string>

// A path as the freedesktop.org Trash specification writes it in a .trashinfo file: escaped as a URL path
// (RFC 3986), every byte other than an unreserved character or '/' written as %XX.
std::string PercentEncodedPath(const std::string& strPath);

// The whole .trashinfo file of a file deleted at instant tDeleted (seconds since 1970 UTC) from strPath,
// the date in local time without an offset, as the Trash specification asks.
std::string TrashInfoText(const std::string& strPath, std::int64_t tDeleted);
