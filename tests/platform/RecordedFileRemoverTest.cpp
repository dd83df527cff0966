/*
 * Checks that RecordedFileRemover removes files by the identity the search recorded, keeping at
 * most its budget of folders open. It counts this process's descriptors through /proc/self/fd
 * before, during and after removal. It also checks that a path leading through a link is refused.
 */
#include "platform/RecordedFileRemover.h"

#include "TempTree.h"
#include "platform/FailureCause.h"
#include "platform/StatxIdentity.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// lstat does not follow a final link, so a dangling link still counts as existing.
bool Exists(const std::string& strPath) {
    struct stat status {};
    return lstat(strPath.c_str(), &status) == 0;
}

// Every descriptor the process has open, the listing's own included.
std::size_t OpenDescriptors() {
    // Both counts include the listing's own descriptor, so they differ only by what the remover
    // holds.
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

// Removes strRelative of tree, searched from the tree's root, as the search recorded it now.
int RemoveAsListed(RecordedFileRemover& remover, const TempTree& tree, const std::string& strRelative) {
    const std::string strPath = tree.Path(strRelative);
    struct statx facts {};
    // AT_SYMLINK_NOFOLLOW records the entry itself, as a search would, not what a final link
    // points at.
    EXPECT_EQ(statx(AT_FDCWD, strPath.c_str(), AT_SYMLINK_NOFOLLOW, STATX_IDENTITY_MASK, &facts), 0);
    const std::size_t nSlash = strPath.rfind('/');
    // The folder keeps its trailing slash, and the offset is the root's length plus its slash;
    // with root "/tmp/t" and "a/5" the call gets "/tmp/t/a/", 7, and "5".
    return remover.Remove(strPath.substr(0, nSlash + 1), static_cast<std::uint32_t>(tree.Root().size() + 1),
                          strPath.substr(nSlash + 1), StatxIdentity(facts));
}

TEST(RecordedFileRemover, HoldsNoMoreFoldersThanItsBudgetAndReachesDeeperOnesAllTheSame) {
    const TempTree tree;
    const std::vector<std::string> arrFiles = {"a/b/c/d/e/1", "a/b/c/d/e/2", "a/b/c/x/3", "a/b/c/d/e/4",
                                               "a/5"};
    for (const std::string& strFile : arrFiles) {
        tree.AddFile(strFile);
    }
    tree.AddFile("outside/6");
    tree.AddLink("a/b/c/d/link", tree.Path("outside"));
    const std::size_t nBefore = OpenDescriptors();
    {
        // A budget of 2, against files up to six levels below the root.
        RecordedFileRemover remover(2);
        for (const std::string& strFile : arrFiles) {
            EXPECT_EQ(RemoveAsListed(remover, tree, strFile), 0) << strFile;
            EXPECT_FALSE(Exists(tree.Path(strFile))) << strFile;
            // After every removal exactly two more descriptors are open, however deep or scattered
            // the files, so the remover reuses its budget rather than growing.
            EXPECT_EQ(OpenDescriptors(), nBefore + 2) << strFile;
        }
        // Past the budget no link is followed either.
        EXPECT_EQ(RemoveAsListed(remover, tree, "a/b/c/d/link/6"), FAILURE_FOLDER_REPLACED);
        EXPECT_TRUE(Exists(tree.Path("outside/6")));
    }
    // Destroying the remover closes every folder it held.
    EXPECT_EQ(OpenDescriptors(), nBefore);
}

} // namespace
