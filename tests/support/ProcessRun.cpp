/*
 * Runs a program to its end in one of two ways. RunProcess spawns it with stdin from a file and
 * with stdout and stderr going to files in a throwaway TempTree, then reads both back.
 * RunOnTerminal forks it onto a pseudo-terminal, types text into it and collects everything the
 * terminal shows. Both build argv with Argv and reap the child with ExitCodeOf.
 */
#include "ProcessRun.h"

#include "TempTree.h"

#include <fcntl.h>
#include <fstream>
#include <pty.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The pointers point into strProgram and arrArguments, so both must outlive the array's use. The
// trailing null ends the list, as posix_spawn and execv require.
std::vector<char*> Argv(const std::string& strProgram, const std::vector<std::string>& arrArguments) {
    std::vector<char*> arrArgv{const_cast<char*>(strProgram.c_str())};
    for (const std::string& strArgument : arrArguments) {
        arrArgv.push_back(const_cast<char*>(strArgument.c_str()));
    }
    arrArgv.push_back(nullptr);
    return arrArgv;
}

int ExitCodeOf(pid_t pid) {
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    // A program ended by a signal gives -1 instead of an exit code.
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

std::string ReadWhole(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

ProcessResult RunProcess(const std::string& strProgram, const std::vector<std::string>& arrArguments,
                         const std::string& strInputFile) {
    // The output files live in a tree that is removed on return, after both have been read into
    // the result.
    const TempTree outputs;
    const std::string strOutPath = outputs.Path("out"), strErrPath = outputs.Path("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, strInputFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, strOutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, strErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> arrArgv = Argv(strProgram, arrArguments);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so strProgram must be a path to the program.
    const int nError = posix_spawn(&pid, strProgram.c_str(), &actions, nullptr, arrArgv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (nError != 0) {
        throw std::runtime_error("cannot start " + strProgram);
    }
    const int nExitCode = ExitCodeOf(pid);
    return ProcessResult{nExitCode, ReadWhole(strOutPath), ReadWhole(strErrPath)};
}

ProcessResult RunOnTerminal(const std::string& strProgram, const std::vector<std::string>& arrArguments,
                            const std::string& strTyped) {
    std::vector<char*> arrArgv = Argv(strProgram, arrArguments);
    int fdTerminal = -1;
    const pid_t pid = forkpty(&fdTerminal, nullptr, nullptr, nullptr);
    if (pid < 0) {
        throw std::runtime_error("cannot open a terminal");
    }
    if (pid == 0) {
        execv(strProgram.c_str(), arrArgv.data());
        // This is reached only when execv fails; 127 becomes the exit code, and _exit skips the
        // atexit handlers and buffer flushing the child inherited.
        _exit(127);
    }
    if (write(fdTerminal, strTyped.data(), strTyped.size()) != static_cast<ssize_t>(strTyped.size())) {
        throw std::runtime_error("cannot type on the terminal");
    }
    std::string strOut;
    char szBuffer[4096];
    // The terminal reports an error instead of the end once the program has gone.
    for (ssize_t nRead; (nRead = read(fdTerminal, szBuffer, sizeof szBuffer)) > 0;) {
        strOut.append(szBuffer, static_cast<std::size_t>(nRead));
    }
    close(fdTerminal);
    return ProcessResult{ExitCodeOf(pid), strOut, {}};
}
