/*
 * Tests InstanceLock, which holds a lock on a file for as long as the object lives. A second lock
 * on the same path reports HeldElsewhere instead of IsHeld. Destroying the holder lets a new lock
 * take it. The lock file is made with mode 0600. An empty path, a path in a missing folder, and a
 * symbolic link give neither state.
 */
#include "platform/InstanceLock.h"

#include "TempTree.h"

#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

TEST(InstanceLockTest, OneHolderAtATimeAndFreedWithIt) {
    TempTree tree;
    const std::string strPath = tree.Path("lock");
    // Held through a unique_ptr so it can be destroyed partway through the test with reset.
    auto pFirst = std::make_unique<InstanceLock>(strPath);
    EXPECT_TRUE(pFirst->IsHeld());
    EXPECT_FALSE(pFirst->HeldElsewhere());
    const InstanceLock second(strPath);
    EXPECT_TRUE(second.HeldElsewhere());
    EXPECT_FALSE(second.IsHeld());
    pFirst.reset();
    const InstanceLock third(strPath);
    EXPECT_TRUE(third.IsHeld());
}

TEST(InstanceLockTest, TheLockFileIsItsOwnersOnly) {
    TempTree tree;
    const InstanceLock lock(tree.Path("lock"));
    struct stat status {};
    ASSERT_EQ(stat(tree.Path("lock").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(InstanceLockTest, NoFileNoLockAndNoOtherCopy) {
    TempTree tree;
    // The link's target is never created, so the link dangles.
    tree.AddLink("link", tree.Path("target"));
    for (const std::string& strPath : {std::string(), tree.Path("missing/lock"), tree.Path("link")}) {
        SCOPED_TRACE(strPath);
        const InstanceLock lock(strPath);
        EXPECT_FALSE(lock.IsHeld());
        EXPECT_FALSE(lock.HeldElsewhere());
    }
}

} // namespace
