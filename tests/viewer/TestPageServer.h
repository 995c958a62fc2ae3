#pragma once
// An HTTPS server on a free loopback port that serves fixed pages and records every request with
// its header fields: a stand-in web service for the viewer's end-to-end tests.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackAcceptor.h"

struct RecordedRequest {
    std::string method;
    std::string target;                        // path and query, as sent
    std::map<std::string, std::string> fields; // names in lower case
    std::string field(const std::string& name) const {
        const auto found = fields.find(name);
        return found != fields.end() ? found->second : std::string();
    }
    bool has(const std::string& name) const { return fields.count(name) != 0; }
};

struct TestPage {
    std::string contentType;
    std::string body;
    // Further header fields of the answer, each as "Name: value\r\n".
    std::string fields{};
    // Sends the head and half the body, then holds the connection until the server stops: a
    // transfer that is under way for as long as a test needs.
    bool stall = false;
};

class TestPageServer {
public:
    // certificate and key: PEM files of a server certificate for "localhost".
    TestPageServer(const std::filesystem::path& certificate, const std::filesystem::path& key,
                   std::map<std::string, TestPage> pages);
    TestPageServer(const TestPageServer&) = delete;
    TestPageServer& operator=(const TestPageServer&) = delete;
    ~TestPageServer();

    unsigned short port() const { return acceptor_.port(); }
    // "https://localhost:PORT" followed by the path.
    std::string url(const std::string& path) const;
    std::vector<RecordedRequest> requests() const;
    // Serves `page` at `path` from now on.
    void setPage(const std::string& path, TestPage page);
    // Connections whose TLS handshake failed (e.g. the client refused the certificate).
    int failedHandshakes() const { return failedHandshakes_.load(); }

private:
    struct Tls;
    void answer(int connection);

    std::unique_ptr<Tls> tls_;
    std::map<std::string, TestPage> pages_;
    std::atomic<bool> stopping_{false};
    std::condition_variable stopped_;
    std::atomic<int> failedHandshakes_{0};
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
    std::vector<std::thread> connections_; // the acceptor's thread adds to it
    // Last: everything it hands connections to is there before it starts.
    LoopbackAcceptor acceptor_;
};
