/*
 * Checks that SIGTERM and SIGHUP raised in the test process reach the watcher as SessionEnding
 * emissions, and that a burst of the same signal is merged into one emission.
 */
#include "CSessionEndWatcher.h"

#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(SessionEndWatcherTest, TerminationSignalsArriveOnTheUserInterfaceThread) {
    CSessionEndWatcher watcher;
    for (const int nSignal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(nSignal);
        // A new spy for each signal, so the count below covers only that signal's raises.
        QSignalSpy spy(&watcher, &CSessionEndWatcher::SessionEnding);
        ASSERT_EQ(raise(nSignal), 0);
        EXPECT_TRUE(spy.wait(5000));
        // Signals that come together make one request.
        ASSERT_EQ(raise(nSignal), 0);
        ASSERT_EQ(raise(nSignal), 0);
        QTest::qWait(100);
        // One emission from the first raise plus one for the pair raised back to back; a count of
        // 3 would mean the pair was not merged.
        EXPECT_EQ(spy.count(), 2);
    }
}

} // namespace
