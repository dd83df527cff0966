/*
 * Tests the console host that puts worker prompts, failures, notices and progress on stdio
 * streams. ConsoleFixture builds a host over an in-memory input string and an in-memory output
 * buffer. The tests then call AskChoice, ReportFailure, ShowMessageBox or PostWorkerMessage and
 * compare the exact text written. An interactive host reads a numbered choice from input. A
 * non-interactive one uses the answer fixed at construction (ANSWER_NO_ALL here) and prints it as
 * "answered: ...". A progress line appears only when the progress flag is set.
 */
#include "CConsoleWorkerHost.h"

#include "app/PromptCodes.h"
#include "engine/WorkerMessages.h"
#include "platform/FailureCause.h"

#include <cerrno>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// The first two buttons are disabled, so the host numbers only the three enabled ones: 1) Cancel,
// 2) Skip, 3) Skip all.
const ChoiceButtons SKIP_BUTTONS{{false, false, true, true, true}, {"", "", "Cancel", "Skip", "Skip all"}};

// A console host over in-memory streams; what it wrote is read back with Output().
class ConsoleFixture {
public:
    explicit ConsoleFixture(const std::string& strInput, bool bInteractive, bool bProgress = false)
        : m_strInput(strInput) {
        // fmemopen reads straight from m_strInput's buffer, so the stream depends on that member
        // string staying alive and unchanged.
        m_pInput = fmemopen(m_strInput.data(), m_strInput.size(), "r");
        // open_memstream grows its own malloc'd buffer and updates m_pBuffer and m_nSize only on
        // fflush or fclose. That is why Output flushes first and the destructor frees the buffer
        // only after closing the stream.
        m_pOutput = open_memstream(&m_pBuffer, &m_nSize);
        m_pHost = std::make_unique<CConsoleWorkerHost>(
            CConsoleWorkerHost::Streams{m_pInput, m_pOutput, bProgress, bInteractive, ANSWER_NO_ALL});
    }
    ~ConsoleFixture() {
        std::fclose(m_pInput);
        std::fclose(m_pOutput);
        std::free(m_pBuffer);
    }
    std::string Output() {
        std::fflush(m_pOutput);
        return std::string(m_pBuffer, m_nSize);
    }
    CConsoleWorkerHost& Host() { return *m_pHost; }

private:
    std::string m_strInput;
    std::FILE* m_pInput = nullptr;
    std::FILE* m_pOutput = nullptr;
    char* m_pBuffer = nullptr;
    std::size_t m_nSize = 0;
    std::unique_ptr<CConsoleWorkerHost> m_pHost;
};

struct ChoiceCase {
    std::string m_strInput;
    int m_nAnswer;
};

class ConsoleChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ConsoleChoice, NumbersTheEnabledButtonsAndGivesTheirAnswer) {
    ConsoleFixture console(GetParam().m_strInput, true);
    EXPECT_EQ(
        console.Host().AskChoice("Warning", "", " \"/gone\" not found.", IDI_BOX_EXCLAMATION, SKIP_BUTTONS),
        GetParam().m_nAnswer);
    // rfind with position 0 can only return 0 when the output begins with this prompt, so this is
    // a prefix check. Re-prompts after refused input may follow it.
    EXPECT_EQ(console.Output().rfind(
                  "Warning:  \"/gone\" not found.\n  1) Cancel  2) Skip  3) Skip all\nChoice: ", 0),
              0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsoleChoice,
                         testing::Values(ChoiceCase{"1\n", ANSWER_CANCEL}, ChoiceCase{"2\n", ANSWER_NO},
                                         ChoiceCase{"3\n", ANSWER_NO_ALL}, ChoiceCase{"9\nx\n2\n", ANSWER_NO},
                                         ChoiceCase{"", ANSWER_CANCEL}));

TEST(CConsoleWorkerHost, WithoutATerminalEveryPromptGetsTheSetAnswerAndSaysSo) {
    ConsoleFixture console("2\n", false);
    EXPECT_EQ(
        console.Host().AskChoice("Warning", "", " \"/gone\" not found.", IDI_BOX_EXCLAMATION, SKIP_BUTTONS),
        ANSWER_NO_ALL);
    // Without a terminal the typed "2" is never read; the set answer Skip all is used and echoed
    // instead.
    EXPECT_EQ(console.Output(), "Warning:  \"/gone\" not found.\n  answered: Skip all\n");
}

TEST(CConsoleWorkerHost, AFailureCarriesItsReasonAndItsPromptDoesNotRepeatIt) {
    ConsoleFixture console("", false);
    const std::string strText = "File  \"/x/a.log\" cannot be deleted.";
    // A failure with an errno appends the system's text for it in parentheses. The AskChoice that
    // follows with the same text adds only its "answered" line, so the message shows once.
    // FAILURE_NOT_AS_LISTED has its own reason text.
    console.Host().ReportFailure(strText, EACCES);
    console.Host().AskChoice("Warning", "", strText, IDI_BOX_EXCLAMATION, SKIP_BUTTONS);
    console.Host().ReportFailure("File  \"/x/b.log\" cannot be deleted.", FAILURE_NOT_AS_LISTED);
    EXPECT_EQ(console.Output(),
              "Warning: File  \"/x/a.log\" cannot be deleted. (Permission denied)\n"
              "  answered: Skip all\n"
              "Warning: File  \"/x/b.log\" cannot be deleted. (it is no longer the file the "
              "search listed)\n");
}

TEST(CConsoleWorkerHost, ControlCharactersInNamesAreWrittenAsEscapes) {
    ConsoleFixture console("", false);
    console.Host().AskChoice("Warning", "", " \"/a\x1b]0;x\a\nb\r\" not found.", IDI_BOX_EXCLAMATION,
                             SKIP_BUTTONS);
    console.Host().ReportFailure("Folder \"/c\td/\" cannot be read.", EIO);
    // Control bytes are written as \x and two lowercase hex digits, for example ESC as \x1b, BEL
    // as \x07, newline as \x0a, CR as \x0d and tab as \x09. The notice below keeps its real
    // newline.
    EXPECT_EQ(console.Output(), "Warning:  \"/a\\x1b]0;x\\x07\\x0ab\\x0d\" not found.\n  answered: Skip all\n"
                                "Warning: Folder \"/c\\x09d/\" cannot be read. (Input/output error)\n");
}

TEST(CConsoleWorkerHost, NoticesGoOutWithTheirTitle) {
    ConsoleFixture console("", false);
    console.Host().ShowMessageBox("Warning", "", "line one\nline two", IDI_BOX_EXCLAMATION);
    EXPECT_EQ(console.Output(), "Warning: line one\nline two\n");
}

TEST(CConsoleWorkerHost, ProgressIsOneLineRewrittenAtMostTenTimesASecondAndClearedAtTheEnd) {
    ConsoleFixture console("", false, true);
    int nCalls = 0;
    console.Host().SetProgressText([&nCalls] { return "count " + std::to_string(++nCalls); });
    console.Host().PostWorkerMessage(WM_WORKER_PROGRESS);
    console.Host().PostWorkerMessage(WM_WORKER_PROGRESS);
    console.Host().PostWorkerMessage(WM_WORKER_DONE);
    // Two progress posts in a row draw only the first, "count 1", because of the rate limit. Done
    // then clears the line with \r, seven spaces (the length of "count 1") and \r.
    EXPECT_EQ(console.Output(), "\rcount 1\r       \r");
}

TEST(CConsoleWorkerHost, NoProgressLineWhenTheOutputIsNoTerminal) {
    ConsoleFixture console("", false, false);
    console.Host().SetProgressText([] { return std::string("count"); });
    console.Host().PostWorkerMessage(WM_WORKER_PROGRESS);
    console.Host().PostWorkerMessage(WM_WORKER_DONE);
    // With the progress flag off, neither progress nor done writes anything.
    EXPECT_EQ(console.Output(), "");
}

} // namespace
