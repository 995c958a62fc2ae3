#include "TickAndPing.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "Globals.h"
#include "LinkLog.h"
#include "TextSend.h"

namespace {

constexpr std::int32_t endOfTicks = 50;
constexpr std::int32_t lastTick = 47;
// A fallback for a `runPingThread` cleared without a wake; the tick's 0 always wakes the thread.
constexpr std::chrono::milliseconds pingRecheck(50);

std::atomic<long long> tickMilliseconds{1000};
std::atomic<std::uint64_t> currentPing{0};

// Function-local, so that a thread started during static initialisation of a test finds them.
std::mutex& wakeMutex() {
    static std::mutex instance;
    return instance;
}

std::condition_variable& wake() {
    static std::condition_variable instance;
    return instance;
}

void wakeAll() {
    // Taken so that a waiter cannot miss the wake between its check and its wait.
    { std::lock_guard<std::mutex> lock(wakeMutex()); }
    wake().notify_all();
}

void sleepOneTick() {
    std::unique_lock<std::mutex> lock(wakeMutex());
    wake().wait_for(lock, std::chrono::milliseconds(tickMilliseconds.load()),
                    [] { return timerCount.load() >= endOfTicks; });
}

bool pingStillWanted(std::uint64_t ping) {
    return runPingThread.load() && currentPing.load() == ping;
}

// True when the counter is at 0 while this ping thread is still wanted.
bool waitForZero(std::uint64_t ping) {
    std::unique_lock<std::mutex> lock(wakeMutex());
    for (;;) {
        if (!pingStillWanted(ping)) {
            return false;
        }
        if (timerCount.load() == 0) {
            return true;
        }
        wake().wait_for(lock, pingRecheck);
    }
}

} // namespace

void timer() {
    std::int32_t value = timerCount.load();
    if (value >= endOfTicks) {
        return;
    }
    for (;;) {
        // Built on the value found after the sleep, so that a ping's increment, the open handler's
        // 0 and FreeData's 50 are taken up. Written only over that very value: a 50 that lands
        // between the read and the write would otherwise be overwritten and the thread never end.
        const std::int32_t next = value > lastTick ? 0 : value + 1;
        if (!timerCount.compare_exchange_strong(value, next)) {
            if (value >= endOfTicks) {
                return;
            }
            continue;
        }
        if (next == 0) {
            wakeAll();
        }
        sleepOneTick();
        value = timerCount.load();
        if (value >= endOfTicks) {
            return;
        }
    }
}

void websocketPing() {
    // The newest ping thread is the one that pings; an older one still waiting leaves.
    const std::uint64_t ping = currentPing.fetch_add(1) + 1;
    wakeAll();
    linkOut("Start");
    while (waitForZero(ping)) {
        sendTextOnGlobalConnection("ping");
        linkOut("PING");
        timerCount.fetch_add(1);
    }
    linkOut("DONE");
}

void wakeTickAndPing() {
    wakeAll();
}

void setTickPeriod(std::chrono::milliseconds period) {
    tickMilliseconds.store(period.count());
}
