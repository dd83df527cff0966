#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The SHA-256 digest of bytes; nothing when the crypto library fails.
std::optional<std::array<std::uint8_t, 32>> Sha256(std::string_view bytes);
