// The tick thread, which turns `timerCount` through its 49-step cycle, and the ping thread, which
// keeps an open link alive with "ping" each time the counter comes back to 0.
#ifndef KU_LINK_TICK_AND_PING_H
#define KU_LINK_TICK_AND_PING_H

#include <chrono>

// Entry of the tick thread: ends when it finds `timerCount` at 50 or more.
void timer();

// Entry of the ping thread: ends when `runPingThread` is cleared, or when a newer ping thread has
// started, so that at most one pings at a time.
void websocketPing();

// Wakes both threads, so that a cleared `runPingThread` or a counter set to 50 is seen at once.
void wakeTickAndPing();

// One second in the product; tests shorten it to run the 48-step ping cycle in milliseconds.
void setTickPeriod(std::chrono::milliseconds period);

#endif
