#pragma once

#include <QString>
#include <string>

class CAppData;

// The program's start-up: it finds the installation folder, allows one running copy per user, and either
// brings the running copy's window forward (asking for the password when that copy is locked) or builds
// the main window and runs the program until it exits.
class CMainApp final {
public:
    // appData is the program's shared state; it must outlive the object.
    explicit CMainApp(CAppData& appData);

    // Runs start-up and, on a first start, the program itself. Always false: once it returns there is
    // nothing left to run.
    bool InitInstance();

    // The process's exit status once InitInstance has run: 1 when the program is not installed, else 0.
    int ExitStatus() const { return m_nExitStatus; }
    // The installation folder as start-up found it, ending with '/'; empty when it found none.
    const std::string& InstallDir() const { return m_strInstallDir; }
    // Where the help file lies: beside the program file, whatever the installation folder.
    const QString& HelpFilePath() const { return m_strHelpFilePath; }

private:
    bool FindInstallDir();
    void BringRunningCopyForward(const QString& strSocketPath);
    void RunFirstCopy(const QString& strSocketPath);

    CAppData& m_appData;
    std::string m_strInstallDir;
    QString m_strHelpFilePath;
    int m_nExitStatus = 0;
};
