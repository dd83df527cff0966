/*
 * Checks how UserRuntimeFolder picks a folder from XDG_RUNTIME_DIR and falls back to a per-user
 * folder under /tmp. It also checks what IsPrivateFolder accepts: only a real folder, not a link
 * or a file, owned by this user, with no group or other permission bits. Folders are made in a
 * temporary tree with chmod setting the exact modes.
 */
#include "platform/UserRuntimeFolder.h"

#include "EnvironmentScope.h"
#include "TempTree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Fallback() {
    // The fallback is keyed by effective user id and always ends with a slash.
    return "/tmp/vetusweep-" + std::to_string(geteuid()) + "/";
}

TEST(UserRuntimeFolderTest, TakesAPrivateRuntimeFolderElseItsOwnUnderTmp) {
    TempTree tree;
    tree.AddFolder("private");
    chmod(tree.Path("private").c_str(), 0700);
    tree.AddFolder("shared");
    // Group and others may read and enter this folder, so it is not private and must be passed
    // over.
    chmod(tree.Path("shared").c_str(), 0755);
    struct Case {
        std::optional<std::string> m_runtime;
        std::string m_strExpected;
    };
    // A private folder is returned with exactly one trailing slash whether or not the variable had
    // one; a shared, missing or relative value, or none at all, gives the fallback.
    const Case arrCases[] = {
        {tree.Path("private"), tree.Path("private") + "/"},
        {tree.Path("private") + "/", tree.Path("private") + "/"},
        {tree.Path("shared"), Fallback()},
        {tree.Path("missing"), Fallback()},
        {"relative", Fallback()},
        {std::nullopt, Fallback()},
    };
    for (const Case& c : arrCases) {
        SCOPED_TRACE(c.m_runtime.value_or("(unset)"));
        const EnvironmentScope runtime("XDG_RUNTIME_DIR", c.m_runtime);
        EXPECT_EQ(UserRuntimeFolder(), c.m_strExpected);
    }
    // The fallback, once handed out above, must itself pass the privacy check.
    EXPECT_TRUE(IsPrivateFolder(Fallback()));
}

TEST(UserRuntimeFolderTest, APrivateFolderIsARealFolderOfThisUserClosedToOthers) {
    TempTree tree;
    tree.AddFolder("open");
    // Even the execute bit alone for others makes a folder open.
    chmod(tree.Path("open").c_str(), 0701);
    tree.AddFolder("closed");
    chmod(tree.Path("closed").c_str(), 0700);
    tree.AddLink("link", tree.Path("closed"));
    tree.AddFile("file");
    chmod(tree.Path("file").c_str(), 0600);
    EXPECT_TRUE(IsPrivateFolder(tree.Path("closed")));
    EXPECT_FALSE(IsPrivateFolder(tree.Path("open")));
    // A link to the private folder fails, so the check looks at the entry without following it.
    EXPECT_FALSE(IsPrivateFolder(tree.Path("link")));
    EXPECT_FALSE(IsPrivateFolder(tree.Path("file")));
    // Only root can chown the folder to the other user, so this case runs only as root.
    if (geteuid() == 0) {
        tree.AddFolder("other");
        chmod(tree.Path("other").c_str(), 0700);
        ASSERT_EQ(chown(tree.Path("other").c_str(), 65534, 65534), 0);
        EXPECT_FALSE(IsPrivateFolder(tree.Path("other")));
    }
}

} // namespace
