#pragma once
// A plain HTTP server on a free loopback port that answers every request with one fixed status and
// body, for tests of downloads that need no TLS.

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackAcceptor.h"

class TinyHttpServer {
public:
    // status: the status line's code and reason phrase ("404 Not Found").
    explicit TinyHttpServer(std::string body, std::string status = "200 OK");
    TinyHttpServer(const TinyHttpServer&) = delete;
    TinyHttpServer& operator=(const TinyHttpServer&) = delete;

    unsigned short port() const { return acceptor_.port(); }
    std::string url(const std::string& path) const;
    // The request lines received so far ("GET /path HTTP/1.1").
    std::vector<std::string> requestLines() const;

private:
    void answer(int connection);

    std::string body_;
    std::string status_;
    mutable std::mutex mutex_;
    std::vector<std::string> requestLines_;
    // Last: it stops taking connections before the members that answering uses go.
    LoopbackAcceptor acceptor_;
};

// A loopback port on which nothing listens (bound, then released).
unsigned short closedLoopbackPort();
