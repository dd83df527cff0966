/*
 * Writes a settings.dat of plain text into a temporary install directory and gives CAppData a
 * CMessageBoxSink as its sink. It then checks that LoadSettings fails and reports the failure
 * through exactly one program box, answered with the queued Ok, with the expected title, text and
 * icon.
 */
#include "ui/common/CMessageBoxSink.h"

#include "BoxAnswerer.h"
#include "TempTree.h"
#include "app/CAppData.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(CMessageBoxSink, ShowsTheSettingsNoticesInTheProgramsBox) {
    const TempTree tree;
    std::ofstream(tree.Path("settings.dat"), std::ios::binary) << "not a settings file at all, long enough";
    CMessageBoxSink sink;
    CAppData appData;
    appData.m_strInstallDir = tree.Root() + "/";
    appData.m_pMessageSink = &sink;
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click(QStringLiteral("Ok")));

    EXPECT_FALSE(appData.LoadSettings());

    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].m_nTemplate, 103);
    EXPECT_EQ(answerer.Seen()[0].m_strTitle, "Error");
    EXPECT_EQ(answerer.Seen()[0].m_strText, "Wrong settings.dat");
    EXPECT_TRUE(answerer.Seen()[0].m_bHasIcon);
}

} // namespace
