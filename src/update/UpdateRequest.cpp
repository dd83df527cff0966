/*
 * Builds the request by concatenation; webHost is copied once and used in both the URL and the
 * Host header.
 */
#include "update/UpdateRequest.h"

std::string ComposeUpdateRequest(std::string_view webHost) {
    const std::string strHost(webHost);
    return "GET http://" + strHost + UPDATE_FILE_PATH + " HTTP/1.0\r\n" +
           "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n" +
           "User-Agent: Mozilla/4.0\r\n" + "Host: " + strHost + "\r\n" + "Pragma: no-cache\r\n\r\n";
}
