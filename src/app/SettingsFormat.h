#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CAppData;

// The bytes of settings.dat: the signature and its zero byte, six 32-bit little-endian values, the two
// flag bytes, the digest's length and its characters.
std::string EncodeSettings(const CAppData& appData);

// What DecodeSettings made of a file's bytes.
enum class SettingsVerdict { Read, WrongFile };

// Reads a file's bytes into the preferences of appData; a protection byte other than 0 reads as 1. A file
// cut short after the signature leaves each value it does not reach as it was (the digest becomes empty
// without its length field); a wrong signature, or a length outside 0 to 64 or past the end, is a wrong
// file and changes nothing.
SettingsVerdict DecodeSettings(std::string_view bytes, CAppData& appData);
