#include "ProcessRun.h"

#include "TempTree.h"

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace {

std::string ReadWhole(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

ProcessResult RunProcess(const std::string& strProgram, const std::vector<std::string>& arrArguments,
                         const std::string& strInputFile) {
    const TempTree outputs;
    const std::string strOutPath = outputs.Path("out"), strErrPath = outputs.Path("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, strInputFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, strOutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, strErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> arrArgv{const_cast<char*>(strProgram.c_str())};
    for (const std::string& strArgument : arrArguments) {
        arrArgv.push_back(const_cast<char*>(strArgument.c_str()));
    }
    arrArgv.push_back(nullptr);
    pid_t pid = 0;
    const int nError = posix_spawn(&pid, strProgram.c_str(), &actions, nullptr, arrArgv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (nError != 0) {
        throw std::runtime_error("cannot start " + strProgram);
    }
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    return ProcessResult{WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1, ReadWhole(strOutPath),
                         ReadWhole(strErrPath)};
}
