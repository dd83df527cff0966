/*
 * Registers an installed copy of the program. It parses the arguments, writes the installer record
 * with the location, name and version, then writes a launcher entry whose command is the program
 * inside that location. The steps run in that order and stop at the first failure, so a failed
 * launcher entry leaves the record already written and printed. Bad arguments exit with 2 and the
 * usage line; a later failure prints its cause and exits with 1.
 */
#include "RegisterArguments.h"
#include "app/BuildInfo.h"
#include "app/DisplayName.h"
#include "platform/DesktopEntry.h"
#include "platform/InstallerRecord.h"
#include "platform/LockedFile.h"
#include "platform/PrivateFolders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_BAD_ARGUMENT = 2;

int Fail(const std::string& strText) {
    std::fprintf(stderr, "vetusweep-register: %s\n", strText.c_str());
    return EXIT_FAILED;
}

// Any result other than the bad-argument code is reported as a write failure.
const char* RecordErrorText(int nResult) {
    return nResult == INSTALLER_RECORD_BAD_ARGUMENT ? "the installation folder's name holds a line break"
                                                    : "its folder or the file may not be written";
}

const char* CauseText(int nCause) {
    switch (nCause) {
    case FILE_CAUSE_NOT_FOUND:
        return "its folder does not exist";
    case FILE_CAUSE_BAD_PATH:
        return "the path is not valid";
    case FILE_CAUSE_ACCESS_DENIED:
        return "access denied";
    case FILE_CAUSE_SHARING:
        return "another program holds it";
    // Any other cause gets this general text.
    default:
        return "the system refused it";
    }
}

} // namespace

// Prints each file it writes, one per line, so that the install step can list them.
int main(int argc, char** argv) {
    RegisterRequest request;
    const std::string strError =
        ParseRegisterArguments(std::vector<std::string>(argv + 1, argv + argc), request);
    if (!strError.empty()) {
        std::fprintf(stderr, "vetusweep-register: %s\n%s", strError.c_str(), RegisterUsageText().c_str());
        return EXIT_BAD_ARGUMENT;
    }
    // This is only the name reported in output and messages; WriteInstallerRecord is given just
    // the product code.
    const std::string strRecord = InstallerRecordFolder() + PRODUCT_CODE;
    const int nRecordResult =
        WriteInstallerRecord(PRODUCT_CODE, {{"InstallLocation", request.m_strInstallLocation},
                                            {"DisplayName", DISPLAY_NAME},
                                            {"DisplayVersion", PROGRAM_VERSION}});
    if (nRecordResult != INSTALLER_RECORD_OK) {
        return Fail("cannot write the installer record " + strRecord + ": " + RecordErrorText(nRecordResult));
    }
    std::printf("%s\n", strRecord.c_str());

    const std::string& strLauncher = request.m_strLauncherFile;
    // A nonzero result is an errno value, hence strerror below.
    if (const int nError = MakePrivateFolders(std::filesystem::path(strLauncher).parent_path());
        nError != 0) {
        return Fail("cannot make the folder of " + strLauncher + ": " + std::strerror(nError));
    }
    // The parser guarantees a trailing '/', so this yields "<location>vetusweep".
    const std::string strEntry = DesktopEntryText(DISPLAY_NAME, request.m_strInstallLocation + "vetusweep",
                                                  "vetusweep", "Find old files and delete them");
    if (const int nCause = ReplaceLockedFile(strLauncher, strEntry); nCause != FILE_CAUSE_NONE) {
        return Fail("cannot write the launcher entry " + strLauncher + ": " + CauseText(nCause));
    }
    // Printed only after the write succeeds, so the listing holds just the files that exist.
    std::printf("%s\n", strLauncher.c_str());
    return EXIT_SUCCESS;
}
