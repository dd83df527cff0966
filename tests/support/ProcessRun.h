#pragma once

#include <string>
#include <vector>

// What a finished program left: its exit code and everything it wrote.
struct ProcessResult {
    int m_nExitCode = -1;
    std::string m_strOut;
    std::string m_strErr;
};

// Runs strProgram with the arguments, input from strInputFile (no terminal), and waits for it.
ProcessResult RunProcess(const std::string& strProgram, const std::vector<std::string>& arrArguments,
                         const std::string& strInputFile = "/dev/null");

// Runs strProgram on a terminal of its own (a pseudo-terminal), typing strTyped, and waits for it; all it
// wrote to the terminal is in m_strOut.
ProcessResult RunOnTerminal(const std::string& strProgram, const std::vector<std::string>& arrArguments,
                            const std::string& strTyped);
