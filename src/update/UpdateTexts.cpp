/*
 * Builds the update check's log messages: each line ends in "\r\n", and the connect failure is the
 * two-line short text followed by the visit line, so the two always agree.
 */
#include "update/UpdateTexts.h"

std::string ConnectFailureText(std::string_view makerAddress) {
    return ShortConnectFailureText() + VisitText(makerAddress);
}

std::string ShortConnectFailureText() {
    return "Cannot connect to Quimbly\r\n"
           "Please check your internet connection and firewall settings\r\n";
}

std::string VisitText(std::string_view makerAddress) {
    return "Please visit " + std::string(makerAddress) + " to download the latest version\r\n";
}

std::string InformationFailureText(std::string_view makerAddress) {
    return "Getting information failed.\r\nWe recommend you to visit " + std::string(makerAddress) +
           ", to download and install the latest version\r\n";
}
