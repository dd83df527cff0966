#include "update/CheckUpdatesThreadProc.h"

#include "app/DisplayName.h"
#include "platform/Ipv4Lookup.h"
#include "platform/TcpStream.h"
#include "update/CUpdateCheck.h"
#include "update/UpdateRequest.h"
#include "update/UpdateResponse.h"
#include "update/UpdateTexts.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t RECEIVE_BLOCK = 8192;
constexpr int EVENT_WAIT_MS = 100;
// Version.Txt is a few lines: more than this is not a version file, and a server that keeps sending must
// not exhaust memory or keep the check running.
constexpr std::size_t RESPONSE_CAP = 1024 * 1024;

using ReceiveBuffer = std::array<char, RECEIVE_BLOCK>;

// Keeps what was received, as far as the cap allows; true once the response is full.
bool KeepReceived(std::string& strResponse, const ReceiveBuffer& buffer, std::size_t nBytes) {
    strResponse.append(buffer.data(), std::min(nBytes, RESPONSE_CAP - strResponse.size()));
    return strResponse.size() >= RESPONSE_CAP;
}

void FailShort(CUpdateCheck& check) {
    check.AppendLog(ShortConnectFailureText());
    check.NotifyGoingOn();
}

// An abort is asked or the exchange's deadline has passed: no wait on the stream goes on.
bool MustStop(const CUpdateCheck& check, Clock::time_point tDeadline) {
    return check.IsAbortRequested() || Clock::now() >= tDeadline;
}

// Waits in short waits until the connection stands, so that an abort or the deadline is noticed while the
// server does not answer; false when the connection failed or the deadline passed first. The event loop's
// first wait reports the standing connection again.
bool AwaitConnection(const CUpdateCheck& check, TcpStream& stream, Clock::time_point tDeadline) {
    while (!MustStop(check, tDeadline)) {
        const StreamEvents events = stream.WaitForEvents(EVENT_WAIT_MS, true);
        if (events.m_bFailed) {
            return false;
        }
        if (events.m_bConnect) {
            return events.m_nConnectError == 0;
        }
    }
    // An abort is left to the event loop, as after a connection.
    return check.IsAbortRequested();
}

// Sends all of request, waiting while the stream is full unless told to stop; false on a failure.
bool SendRequest(const CUpdateCheck& check, TcpStream& stream, std::string_view request,
                 Clock::time_point tDeadline) {
    while (!request.empty()) {
        const StreamTransfer sent = stream.Send(request);
        if (sent.m_bWouldBlock) {
            if (MustStop(check, tDeadline)) {
                return true;
            }
            stream.WaitUntilWritable(EVENT_WAIT_MS);
        } else if (sent.m_nError != 0) {
            return false;
        } else {
            request.remove_prefix(sent.m_nBytes);
        }
    }
    return true;
}

// One receive, waiting while nothing is there unless told to stop.
StreamTransfer ReceiveBlock(const CUpdateCheck& check, TcpStream& stream, ReceiveBuffer& buffer,
                            Clock::time_point tDeadline) {
    for (;;) {
        const StreamTransfer received = stream.Receive(buffer.data(), buffer.size());
        if (!received.m_bWouldBlock || MustStop(check, tDeadline)) {
            return received;
        }
        stream.WaitUntilReadable(EVENT_WAIT_MS);
    }
}

// The event loop: sends the request once the connection stands and keeps what arrives, until the server
// closes, a failure, the cap, a silence past the limit, the deadline or an abort.
void RunEventLoop(CUpdateCheck& check, TcpStream& stream, std::string& strResponse, ReceiveBuffer& buffer,
                  Clock::time_point tDeadline) {
    const std::string strRequest = ComposeUpdateRequest(check.Settings().m_strWebHost);
    bool bConnectPending = true;
    Clock::time_point tLastHeard = Clock::now();
    while (!check.IsAbortRequested()) {
        const Clock::time_point tNow = Clock::now();
        // Each byte ends a silence, so only the deadline ends a server that drips its answer.
        if (tNow - tLastHeard >= check.Settings().m_silenceLimit || tNow >= tDeadline) {
            FailShort(check);
            return;
        }
        const StreamEvents events = stream.WaitForEvents(EVENT_WAIT_MS, bConnectPending);
        if (events.m_bFailed) {
            FailShort(check);
            return;
        }
        bool bGoing = true;
        if (events.m_bConnect) {
            bConnectPending = false;
            if (events.m_nConnectError != 0) {
                FailShort(check);
                return;
            }
            check.AppendLog("Connected\r\n");
            check.NotifyGoingOn();
            check.AppendLog("Getting information\r\n");
            check.NotifyGoingOn();
            if (!SendRequest(check, stream, strRequest, tDeadline)) {
                check.AppendLog("Error\r\n");
                check.NotifyGoingOn();
                bGoing = false;
            }
            tLastHeard = Clock::now();
        }
        if (events.m_bRead) {
            if (events.m_nReadError != 0) {
                FailShort(check);
                return;
            }
            const StreamTransfer received = ReceiveBlock(check, stream, buffer, tDeadline);
            if (received.m_nError != 0) {
                FailShort(check);
                bGoing = false;
            } else if (received.Succeeded()) {
                if (received.m_nBytes == 0) {
                    // A receive of nothing is the end of the peer's data.
                    bGoing = false;
                } else {
                    tLastHeard = Clock::now();
                    if (KeepReceived(strResponse, buffer, received.m_nBytes)) {
                        bGoing = false;
                    }
                }
            }
        }
        if (events.m_bClose) {
            bGoing = false;
        }
        if (!bGoing) {
            return;
        }
    }
}

// Takes what the server sent before it closed, as far as it is there already.
void Drain(const CUpdateCheck& check, TcpStream& stream, std::string& strResponse, ReceiveBuffer& buffer) {
    while (!check.IsAbortRequested() && strResponse.size() < RESPONSE_CAP) {
        const StreamTransfer received = stream.Receive(buffer.data(), buffer.size());
        if (!received.Succeeded() || received.m_nBytes == 0 ||
            KeepReceived(strResponse, buffer, received.m_nBytes)) {
            return;
        }
    }
}

// Everything between the first notice and the end; the stream is closed on return.
void RunExchange(CUpdateCheck& check) {
    const UpdateSettings& settings = check.Settings();
    const Clock::time_point tDeadline = Clock::now() + settings.m_deadline;
    TcpStream stream;
    if (!stream.Open()) {
        check.ReplaceLog(ConnectFailureText(settings.m_strMakerAddress));
        return;
    }
    const std::optional<Ipv4Endpoint> endpoint = LookUpLastIpv4(settings.m_strServerHost, settings.m_nPort);
    check.ReplaceLog("Connecting to " + settings.m_strMakerAddress + " ...\r\n");
    check.NotifyGoingOn();
    if (!endpoint || !stream.BeginConnect(*endpoint) || !AwaitConnection(check, stream, tDeadline)) {
        check.AppendLog(ConnectFailureText(settings.m_strMakerAddress));
        return;
    }
    std::string strResponse;
    ReceiveBuffer buffer;
    RunEventLoop(check, stream, strResponse, buffer, tDeadline);
    Drain(check, stream, strResponse, buffer);

    UpdateReport report = ReportUpdateResponse(strResponse, settings.m_strMakerAddress);
    if (report.m_offeredText) {
        check.SetOfferedText(std::move(*report.m_offeredText));
    }
    if (report.m_bReplaceLog) {
        check.ReplaceLog(report.m_strText);
    } else {
        check.AppendLog(report.m_strText);
    }
}

} // namespace

unsigned CheckUpdatesThreadProc(CUpdateCheck* pCheck) {
    pCheck->ReplaceLog(std::string("Checking for a new version of ") + DISPLAY_NAME + "\r\n\r\n");
    pCheck->NotifyGoingOn();
    RunExchange(*pCheck);
    pCheck->EndWorker();
    return 0;
}
