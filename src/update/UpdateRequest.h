#pragma once

#include <string>
#include <string_view>

// The path of the version file on the update server.
inline constexpr char UPDATE_FILE_PATH[] = "/www/download/veltrumsweepcascader/Version.Txt";

// The whole HTTP/1.0 request for the version file, byte for byte, naming webHost in the request line's
// absolute URL and in the Host header.
std::string ComposeUpdateRequest(std::string_view webHost);
