#pragma once

#include "client_wss.hpp"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wstest {

// A client for a loopback test server, trusting the local test authority, whose callbacks
// write what happened as lines ("open", "message:TEXT", "close:STATUS:REASON",
// "error:CATEGORY:VALUE", "ping", "pong"). start() runs on a thread of its own.
class ClientRun {
public:
    explicit ClientRun(unsigned short port, const std::string& path = "/nodejs?clientRole=cad",
                       const std::string& verify_file = std::string());
    // Runs a client made elsewhere, such as one with a trust set-up of its own.
    explicit ClientRun(std::unique_ptr<SimpleWeb::SocketClient<SimpleWeb::WSS>> made);
    ~ClientRun();
    ClientRun(const ClientRun&) = delete;
    ClientRun& operator=(const ClientRun&) = delete;

private:
    std::unique_ptr<SimpleWeb::SocketClient<SimpleWeb::WSS>> owned_;

public:
    SimpleWeb::SocketClient<SimpleWeb::WSS>& client;

    void start();
    // True when start() has returned within the time.
    bool ended_within(std::chrono::milliseconds timeout);
    // True when an event line starting with the prefix appeared within the time.
    bool wait_for(const std::string& prefix, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // True when the event line itself appeared within the time.
    bool wait_for_exactly(const std::string& event,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10));
    std::vector<std::string> events() const;
    std::shared_ptr<SimpleWeb::WssConnection> connection() const;

private:
    void watch();
    void record(const std::string& event);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
    std::shared_ptr<SimpleWeb::WssConnection> connection_;
    std::future<void> ended_;
    std::thread thread_;
};

} // namespace wstest
