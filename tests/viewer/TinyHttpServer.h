#pragma once
// A plain HTTP server on a free loopback port that answers every request with one fixed body, for
// tests of downloads that need no TLS.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TinyHttpServer {
public:
    explicit TinyHttpServer(std::string body);
    TinyHttpServer(const TinyHttpServer&) = delete;
    TinyHttpServer& operator=(const TinyHttpServer&) = delete;
    ~TinyHttpServer();

    unsigned short port() const { return port_; }
    std::string url(const std::string& path) const;
    // The request lines received so far ("GET /path HTTP/1.1").
    std::vector<std::string> requestLines() const;

private:
    void serve();
    void answer(int connection);

    std::string body_;
    int listener_ = -1;
    unsigned short port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requestLines_;
    std::thread thread_;
};

// A loopback port on which nothing listens (bound, then released).
unsigned short closedLoopbackPort();
