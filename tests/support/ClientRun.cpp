/*
 * Wraps a SimpleWeb WSS client so a test can run it on a thread of its own and wait for what its
 * callbacks report. watch() turns each callback into an event line appended under mutex_ and
 * announced on changed_. The wait functions block on that condition until a matching line appears
 * or the time runs out. start() runs client.start() inside a packaged_task, so the destructor can
 * tell when it has returned, keep stopping the client until then, and only then join.
 */
#include "ClientRun.h"
#include "TestAuthority.h"

#include <algorithm>
#include <utility>

namespace wstest {

// An empty verify_file falls back to the test authority's root.pem; the true argument makes the
// client verify the server's certificate against it.
ClientRun::ClientRun(unsigned short port, const std::string& path, const std::string& verify_file)
    : ClientRun(std::make_unique<SimpleWeb::SocketClient<SimpleWeb::WSS>>(
          "localhost:" + std::to_string(port) + path, true, std::string(), std::string(),
          verify_file.empty() ? testsupport::testca("root.pem") : verify_file)) {}

// owned_ is declared before client, so it is initialised first and client can bind to the object
// it holds.
ClientRun::ClientRun(std::unique_ptr<SimpleWeb::SocketClient<SimpleWeb::WSS>> made)
    : owned_(std::move(made)), client(*owned_) {
    watch();
}

void ClientRun::watch() {
    client.on_open = [this](const std::shared_ptr<SimpleWeb::WssConnection>& connection) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // connection_ is set under the lock before "open" is recorded, so a waiter that sees
            // "open" also finds connection() set.
            connection_ = connection;
        }
        record("open");
    };
    client.on_message = [this](const std::shared_ptr<SimpleWeb::WssConnection>&,
                               const std::shared_ptr<SimpleWeb::InMessage>& message) {
        record("message:" + message->string());
    };
    client.on_close = [this](const std::shared_ptr<SimpleWeb::WssConnection>&, int status,
                             const std::string& reason) {
        record("close:" + std::to_string(status) + ":" + reason);
    };
    client.on_error = [this](const std::shared_ptr<SimpleWeb::WssConnection>&,
                             const SimpleWeb::error_code& ec) {
        record(std::string("error:") + ec.category().name() + ":" + std::to_string(ec.value()));
    };
    client.on_ping = [this](const std::shared_ptr<SimpleWeb::WssConnection>&) { record("ping"); };
    client.on_pong = [this](const std::shared_ptr<SimpleWeb::WssConnection>&) { record("pong"); };
}

ClientRun::~ClientRun() {
    // A stop() that comes before start() has made its connection does nothing, so it is
    // repeated until start() has returned.
    if (thread_.joinable()) {
        do {
            client.stop();
        } while (!ended_within(std::chrono::milliseconds(100)));
        thread_.join();
    }
}

void ClientRun::start() {
    std::packaged_task<void()> task([this] { client.start(); });
    ended_ = task.get_future();
    thread_ = std::thread(std::move(task));
}

bool ClientRun::ended_within(std::chrono::milliseconds timeout) {
    return ended_.valid() && ended_.wait_for(timeout) == std::future_status::ready;
}

bool ClientRun::wait_for(const std::string& prefix, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate runs under the lock on each notify from record() and on spurious wakeups; an
    // event already recorded returns true at once.
    return changed_.wait_for(lock, timeout, [&] {
        return std::any_of(events_.begin(), events_.end(), [&](const std::string& event) {
            return event.compare(0, prefix.size(), prefix) == 0;
        });
    });
}

bool ClientRun::wait_for_exactly(const std::string& event, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(
        lock, timeout, [&] { return std::find(events_.begin(), events_.end(), event) != events_.end(); });
}

std::vector<std::string> ClientRun::events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

std::shared_ptr<SimpleWeb::WssConnection> ClientRun::connection() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connection_;
}

void ClientRun::record(const std::string& event) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(event);
    }
    changed_.notify_all();
}

} // namespace wstest
