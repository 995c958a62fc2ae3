#pragma once
// A listening socket on a free loopback port and a thread that hands over every connection it
// takes, until stopped: what the tests' small servers share.

#include <atomic>
#include <functional>
#include <thread>

// A socket bound to a free loopback port, not yet listening; throws when none can be had.
int boundLoopbackSocket(unsigned short& port);

class LoopbackAcceptor {
public:
    // `take` runs on the acceptor's thread and owns the connection it is given.
    explicit LoopbackAcceptor(std::function<void(int connection)> take);
    LoopbackAcceptor(const LoopbackAcceptor&) = delete;
    LoopbackAcceptor& operator=(const LoopbackAcceptor&) = delete;
    ~LoopbackAcceptor();

    unsigned short port() const { return port_; }
    // No connection is handed over once this has returned.
    void stop();

private:
    void serve();

    std::function<void(int)> take_;
    int listener_ = -1;
    unsigned short port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
