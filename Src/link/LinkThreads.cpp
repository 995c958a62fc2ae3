#include "LinkThreads.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "APICommon.h"
#include "ClientSetUp.h"
#include "Globals.h"
#include "LinkClient.h"
#include "LinkHandlers.h"
#include "TickAndPing.h"

namespace {

constexpr std::chrono::seconds reconnectPause(5);
// How often a network thread that has not ended yet is stopped again: a stop that comes just
// before its loop begins finds nothing to stop.
constexpr std::chrono::milliseconds restopInterval(10);
constexpr std::int32_t endOfTicks = 50;

class Finish {
public:
    void markDone() {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        ended.notify_all();
    }
    bool waitFor(std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> lock(mutex);
        return ended.wait_for(lock, timeout, [this] { return done; });
    }
    bool isDone() {
        std::lock_guard<std::mutex> lock(mutex);
        return done;
    }

private:
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

struct Tracked {
    std::thread thread;
    std::shared_ptr<Finish> finish;
    bool network;
};

struct LinkThreadState;
void stopEverything(LinkThreadState& state);

struct LinkThreadState {
    std::mutex mutex;
    std::condition_variable reconnectWake;
    std::vector<Tracked> threads;
    bool stopping = false;
    // The network thread that holds the link, 0 when none: a start of the viewer starts no second.
    std::uint64_t networkOwner = 0;
    std::uint64_t lastNetworkId = 0;
    // Held by a network thread while its I/O loop runs, so that the next one begins after it.
    std::mutex networkLoop;
    // The connection that the palette's close let go of last; its handlers do nothing.
    std::shared_ptr<SimpleWeb::WssConnection> letGo;

    // The tick's wake is built first, so that it is destroyed after this state, whose destructor
    // still wakes the tick and ping threads.
    LinkThreadState() { wakeTickAndPing(); }
    LinkThreadState(const LinkThreadState&) = delete;
    LinkThreadState& operator=(const LinkThreadState&) = delete;
    // Left running at unload, a thread would run code that is no longer there.
    ~LinkThreadState() { stopEverything(*this); }
};

// Built at first use, after `client`, so it is destroyed before `client`.
LinkThreadState& linkThreads() {
    static LinkThreadState instance;
    return instance;
}

void joinFinished(std::vector<Tracked>& threads) {
    for (auto it = threads.begin(); it != threads.end();) {
        if (it->finish->isDone()) {
            it->thread.join();
            it = threads.erase(it);
        } else {
            ++it;
        }
    }
}

// An error thrown out of a thread's work would end the host; it is written to the debug output
// and ends only that thread.
void runReportingErrors(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        WriteReport("Client: thread ended by an error: %s", error.what());
    }
}

// With the state's mutex held.
bool spawn(LinkThreadState& state, const std::function<void()>& body, bool network) {
    if (state.stopping) {
        return false;
    }
    joinFinished(state.threads);
    auto finish = std::make_shared<Finish>();
    try {
        std::thread thread([body, finish] {
            runReportingErrors(body);
            finish->markDone();
        });
        state.threads.push_back(Tracked{std::move(thread), finish, network});
    } catch (const std::system_error& failure) {
        WriteReport("Client: thread not started: %s", failure.what());
        return false;
    }
    return true;
}

// With the state's mutex held: clears `runPingThread` and sets `first` when a link was kept.
bool takeKeptLinkLocked() {
    if (!runPingThread.exchange(false)) {
        return false;
    }
    first.store(true);
    return true;
}

bool stopping() {
    LinkThreadState& state = linkThreads();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.stopping;
}

// However a network thread's loop ends, an error thrown out of it too, the link is no longer
// held by that thread.
class NetworkOwnerRelease {
public:
    NetworkOwnerRelease(LinkThreadState& state, std::uint64_t id) : state(state), id(id) {}
    ~NetworkOwnerRelease();
    NetworkOwnerRelease(const NetworkOwnerRelease&) = delete;
    NetworkOwnerRelease& operator=(const NetworkOwnerRelease&) = delete;

private:
    LinkThreadState& state;
    std::uint64_t id;
};

NetworkOwnerRelease::~NetworkOwnerRelease() {
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.networkOwner == id) {
        state.networkOwner = 0;
    }
}

void runNetworkThread(std::uint64_t id) {
    LinkThreadState& state = linkThreads();
    const NetworkOwnerRelease release(state, id);
    std::lock_guard<std::mutex> loop(state.networkLoop);
    if (!stopping()) {
        connectWebsocket();
    }
}

// With the state's mutex held.
bool spawnNetworkThread(LinkThreadState& state) {
    const std::uint64_t id = ++state.lastNetworkId;
    if (!spawn(
            state, [id] { runNetworkThread(id); }, true)) {
        return false;
    }
    state.networkOwner = id;
    return true;
}

void stopAndJoin(std::vector<Tracked>& threads) {
    for (Tracked& tracked : threads) {
        if (tracked.network) {
            while (!tracked.finish->waitFor(restopInterval)) {
                if (client) {
                    client->stop();
                }
            }
        }
        tracked.thread.join();
    }
    threads.clear();
}

void stopEverything(LinkThreadState& state) {
    std::vector<Tracked> threads;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        first.store(true);
        runPingThread.store(false);
        timerCount.store(endOfTicks);
        state.stopping = true;
        threads.swap(state.threads);
    }
    if (client) {
        client->stop();
    }
    state.reconnectWake.notify_all();
    wakeTickAndPing();
    stopAndJoin(threads);

    std::lock_guard<std::mutex> lock(state.mutex);
    state.stopping = false;
    state.networkOwner = 0;
}

} // namespace

bool startNetworkThread() {
    if (!client) {
        reportClientSetUpFailure();
        return false;
    }
    LinkThreadState& state = linkThreads();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.networkOwner != 0) {
        return false;
    }
    return spawnNetworkThread(state);
}

void stopClient() {
    if (!client) {
        return;
    }
    client->stop();
    LinkThreadState& state = linkThreads();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.networkOwner = 0;
}

void startTickThread() {
    LinkThreadState& state = linkThreads();
    std::lock_guard<std::mutex> lock(state.mutex);
    spawn(state, timer, false);
}

void startPingThread() {
    LinkThreadState& state = linkThreads();
    std::lock_guard<std::mutex> lock(state.mutex);
    spawn(state, websocketPing, false);
}

void keepLinkOnFirstOpen() {
    LinkThreadState& state = linkThreads();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.stopping || !first.load()) {
        return;
    }
    runPingThread.store(true);
    timerCount.store(0);
    spawn(state, websocketPing, false);
    first.store(false);
}

bool takeKeptLink() {
    LinkThreadState& state = linkThreads();
    std::lock_guard<std::mutex> lock(state.mutex);
    return takeKeptLinkLocked();
}

bool letGoOfKeptLink(std::shared_ptr<SimpleWeb::WssConnection>& connection) {
    LinkThreadState& state = linkThreads();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!takeKeptLinkLocked()) {
        return false;
    }
    // The open handler stores the connection before it keeps the link, so this is the kept one.
    connection = globalConnection.load();
    state.letGo = connection;
    return true;
}

bool isLetGo(const std::shared_ptr<SimpleWeb::WssConnection>& connection) {
    LinkThreadState& state = linkThreads();
    std::lock_guard<std::mutex> lock(state.mutex);
    return connection && state.letGo == connection;
}

void reconnectAfterPause() {
    LinkThreadState& state = linkThreads();
    std::unique_lock<std::mutex> lock(state.mutex);
    // Only FreeData ends the wait early. The palette's close does not act during it, as
    // `runPingThread` is clear, and a start of the viewer starts no network thread while this one
    // holds the link; so the link stays this thread's to hand on.
    if (state.reconnectWake.wait_for(lock, reconnectPause, [&state] { return state.stopping; })) {
        return;
    }
    spawnNetworkThread(state);
}

void stopLinkThreads() {
    stopEverything(linkThreads());
}
