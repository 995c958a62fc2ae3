// The tick thread's counter cycle, the ping thread's rhythm, and stopping both.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <future>
#include <string>
#include <vector>

#include "Globals.h"
#include "InProcessHost.h"
#include "LinkLines.h"
#include "LinkThreads.h"
#include "TickAndPing.h"
#include "Waiting.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class TickAndPing : public ::testing::Test {
protected:
    void SetUp() override { linktest::resetLinkState("token"); }
    void TearDown() override {
        stopLinkThreads();
        setTickPeriod(1000ms);
    }

    linktest::LinkLines lines;
};

TEST_F(TickAndPing, TickEndsAtOnceFromFiftyOrMoreAndKeepsTheCounter) {
    for (const std::int32_t value : {50, 51, INT_MAX}) {
        timerCount.store(value);
        auto ended = std::async(std::launch::async, timer);
        EXPECT_EQ(ended.wait_for(1s), std::future_status::ready) << value;
        EXPECT_EQ(timerCount.load(), value);
    }
}

TEST_F(TickAndPing, TickRunsOneToFortyEightThenZero) {
    setTickPeriod(40ms);
    startTickThread();
    // The thread has begun its cycle: its first write, 1, comes before its first sleep, and with a
    // short tick it may have moved on by the time it is seen; only the cycle's wrap brings back 0.
    ASSERT_TRUE(testsupport::waitUntil([] { return timerCount.load() != 0; }, 1s));
    std::int32_t highest = 0;
    std::vector<std::int32_t> seen;
    const bool cycled = testsupport::waitUntil(
        [&] {
            const std::int32_t now = timerCount.load();
            highest = std::max(highest, now);
            if (seen.empty() || seen.back() != now) {
                seen.push_back(now);
            }
            return seen.size() >= 3 && seen[seen.size() - 3] == 48 && seen[seen.size() - 2] == 0 && now == 1;
        },
        10s);
    EXPECT_TRUE(cycled);
    EXPECT_EQ(highest, 48);
}

TEST_F(TickAndPing, TickEndsWithinOnePeriodOnceTheCounterIsFifty) {
    // The product's period: one second, and no wake.
    auto ended = std::async(std::launch::async, timer);
    ASSERT_TRUE(testsupport::waitUntil([] { return timerCount.load() == 1; }, 1s));
    timerCount.store(50);
    EXPECT_EQ(ended.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(timerCount.load(), 50);
}

TEST_F(TickAndPing, PingAtOnceThenEachTimeTheCounterComesBackToZero) {
    const auto tick = 10ms;
    setTickPeriod(tick);
    runPingThread.store(true);
    startPingThread();
    ASSERT_TRUE(lines.waitForCount("PING", 1, 2s));
    startTickThread();
    const Clock::time_point firstPing = Clock::now();
    EXPECT_EQ(lines.all().front(), "Start");
    ASSERT_TRUE(lines.waitForCount("PING", 2, 10s));
    const Clock::time_point secondPing = Clock::now();
    ASSERT_TRUE(lines.waitForCount("PING", 3, 10s));
    // The ping sets the counter to 1; the tick carries it to 48 and then to 0: 48 periods.
    EXPECT_GE(secondPing - firstPing, 45 * tick);

    // Cleared without a wake, as the palette's close does it: the thread still ends promptly.
    runPingThread.store(false);
    ASSERT_TRUE(lines.waitForCount("DONE", 1, 5s));
    const std::size_t pings = lines.count("PING");
    stopLinkThreads();
    EXPECT_EQ(lines.count("PING"), pings);
}

TEST_F(TickAndPing, PingThreadStartedWhileNotWantedSendsNothing) {
    timerCount.store(0);
    startPingThread();
    ASSERT_TRUE(lines.waitForCount("DONE", 1, 2s));
    EXPECT_EQ(lines.all(), (std::vector<std::string>{"Start", "DONE"}));
}

TEST_F(TickAndPing, NewerPingThreadReplacesTheOneThatRuns) {
    runPingThread.store(true);
    timerCount.store(5); // no tick thread: the counter stays away from 0
    startPingThread();
    ASSERT_TRUE(lines.waitForCount("Start", 1, 2s));
    startPingThread();
    ASSERT_TRUE(lines.waitForCount("DONE", 1, 2s));
    ASSERT_TRUE(lines.waitForCount("Start", 2, 2s));
    timerCount.store(0);
    ASSERT_TRUE(lines.waitForCount("PING", 1, 2s));
    stopLinkThreads();
    EXPECT_EQ(lines.count("PING"), 1u);
    EXPECT_EQ(lines.count("DONE"), 2u);
}

TEST_F(TickAndPing, StoppingEndsTickAndPingAndSetsTheFlags) {
    runPingThread.store(true);
    first.store(false);
    startPingThread();
    ASSERT_TRUE(lines.waitForCount("PING", 1, 2s));
    // Now both wait: the tick in a long sleep, the ping for the counter's next 0.
    setTickPeriod(30s);
    startTickThread();
    ASSERT_TRUE(testsupport::waitUntil([] { return timerCount.load() == 2; }, 5s));

    const Clock::time_point before = Clock::now();
    stopLinkThreads();
    EXPECT_LT(Clock::now() - before, 10s); // woken, not left to finish its sleep
    EXPECT_EQ(timerCount.load(), 50);
    EXPECT_FALSE(runPingThread.load());
    EXPECT_TRUE(first.load());
    EXPECT_EQ(lines.count("DONE"), 1u);
}

} // namespace
