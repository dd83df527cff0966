#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// The built-in settings of the update check. Each may be overridden by an environment variable (tests
// point the check at loopback with them): VETUSWEEP_UPDATE_HOST, VETUSWEEP_UPDATE_WEB_HOST,
// VETUSWEEP_UPDATE_MAKER_ADDRESS, VETUSWEEP_UPDATE_PORT, VETUSWEEP_UPDATE_SILENCE_MS,
// VETUSWEEP_UPDATE_DEADLINE_MS.
struct UpdateSettings {
    // The update server's host name, looked up to connect.
    std::string m_strServerHost;
    // The server's web host name, sent in the request line and the Host header.
    std::string m_strWebHost;
    // The maker's web address, shown in the log's recommendations.
    std::string m_strMakerAddress;
    std::uint16_t m_nPort = 0;
    // A server that sends nothing this long ends the exchange.
    std::chrono::milliseconds m_silenceLimit{0};
    // The longest the whole exchange may take, however the server sends: it ends the exchange then.
    std::chrono::milliseconds m_deadline{0};
};

// The built-in settings, each replaced by its environment variable when that is set to a usable value (a
// port of 1 to 65535, a silence or a deadline of 1 to 3600000 ms, a non-empty text).
UpdateSettings CurrentUpdateSettings();
