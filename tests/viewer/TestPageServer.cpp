/*
 * HTTPS test server. The acceptor gives each connection its own thread running answer(), which
 * does the TLS handshake, reads one request head, records it and serves the page mapped to its
 * path. mutex_ guards pages_ and requests_. The destructor uses stopping_ and stopped_ to wake
 * stalled answers, then stops the acceptor and joins every connection thread.
 */
#include "TestPageServer.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

struct TestPageServer::Tls {
    // Loads the certificate chain and the PEM private key into one server context. Either failure
    // throws, and the message names the certificate file.
    Tls(const std::filesystem::path& certificate, const std::filesystem::path& key) {
        if (SSL_CTX_use_certificate_chain_file(context.get(), certificate.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(context.get(), key.c_str(), SSL_FILETYPE_PEM) != 1) {
            throw std::runtime_error("cannot load " + certificate.string());
        }
    }

    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context{SSL_CTX_new(TLS_server_method()), SSL_CTX_free};
};

namespace {

class SslConnection {
public:
    SslConnection(SSL_CTX* context, int fd) : ssl_(SSL_new(context)) { SSL_set_fd(ssl_, fd); }
    SslConnection(const SslConnection&) = delete;
    SslConnection& operator=(const SslConnection&) = delete;
    // Sends the TLS close notice before freeing, on every return path out of answer().
    ~SslConnection() {
        SSL_shutdown(ssl_);
        SSL_free(ssl_);
    }
    SSL* get() const { return ssl_; }

private:
    SSL* ssl_;
};

// Takes the method and target from the first line, then one field per line until the blank line.
// Names are lowercased, and a later field with the same name replaces the earlier one.
RecordedRequest parseRequest(const std::string& head) {
    RecordedRequest request;
    std::istringstream lines(head);
    std::string line;
    std::getline(lines, line);
    std::istringstream first(line);
    first >> request.method >> request.target;
    // getline splits only on '\n', so the blank line that ends the head arrives as "\r".
    while (std::getline(lines, line) && line != "\r") {
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        std::string value = line.substr(colon + 1);
        // For a value that is all spaces, find_first_not_of gives npos, and erase(0, npos) empties
        // it.
        value.erase(0, value.find_first_not_of(' '));
        if (!value.empty() && value.back() == '\r') {
            value.pop_back();
        }
        request.fields[name] = value;
    }
    return request;
}

} // namespace

TestPageServer::TestPageServer(const std::filesystem::path& certificate, const std::filesystem::path& key,
                               std::map<std::string, TestPage> pages)
    : tls_(std::make_unique<Tls>(certificate, key)), pages_(std::move(pages)),
      acceptor_([this](int connection) {
          // Each connection thread closes its socket itself once answer() returns.
          connections_.emplace_back([this, connection] {
              answer(connection);
              ::close(connection);
          });
      }) {
    // A viewer ended in the middle of an answer closes its end: the write must fail, not end the test.
    std::signal(SIGPIPE, SIG_IGN);
}

TestPageServer::~TestPageServer() {
    {
        // stopping_ is set under mutex_ before notifying, so a stalled answer that has just
        // checked the predicate cannot miss the wakeup.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    acceptor_.stop();
    for (auto& connection : connections_) {
        connection.join();
    }
}

std::string TestPageServer::url(const std::string& path) const {
    return "https://localhost:" + std::to_string(port()) + path;
}

void TestPageServer::setPage(const std::string& path, TestPage page) {
    std::lock_guard<std::mutex> lock(mutex_);
    pages_[path] = std::move(page);
}

std::vector<RecordedRequest> TestPageServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

// One request per connection; the browser opens another for the next one.
void TestPageServer::answer(int connection) {
    SslConnection ssl(tls_->context.get(), connection);
    if (SSL_accept(ssl.get()) != 1) {
        ++failedHandshakes_;
        return;
    }
    std::string head;
    char buffer[4096];
    // stopping_ is checked on each pass, and the 100 ms poll timeout keeps a silent client from
    // holding the thread after the server stops.
    while (head.find("\r\n\r\n") == std::string::npos && !stopping_) {
        // Bytes already decrypted inside the TLS layer do not show up to poll on the socket, so
        // poll runs only when none are pending.
        if (SSL_pending(ssl.get()) == 0) {
            pollfd waiting{connection, POLLIN, 0};
            if (::poll(&waiting, 1, 100) <= 0) {
                continue;
            }
        }
        const int got = SSL_read(ssl.get(), buffer, sizeof buffer);
        // A closed or failed read ends the connection without recording anything.
        if (got <= 0) {
            return;
        }
        head.append(buffer, static_cast<std::size_t>(got));
    }
    if (head.find("\r\n\r\n") == std::string::npos) {
        return;
    }
    // The +2 keeps the last field line's CRLF so the parser sees its line end. For "GET /
    // HTTP/1.1\r\nHost: x\r\n\r\n" the head ends after "x\r\n", and any body bytes are dropped.
    const RecordedRequest request = parseRequest(head.substr(0, head.find("\r\n\r\n") + 2));
    const std::string path = request.target.substr(0, request.target.find('?'));
    // An unknown path gets this plain-text body with a 404 status.
    TestPage page{"text/plain", "not found\n"};
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded under the lock whether or not a page exists, so requests() also lists requests
        // answered with 404.
        requests_.push_back(request);
        if (const auto served = pages_.find(path); served != pages_.end()) {
            // Copied so that the answer is built and written outside the lock.
            page = served->second;
            found = true;
        }
    }
    // page.fields is inserted as it stands, so each of its fields must end in CRLF. Content-Length
    // always gives the full body size, even for a stalled page.
    const std::string answerHead =
        "HTTP/1.1 " + std::string(found ? "200 OK" : "404 Not Found") +
        "\r\nContent-Type: " + page.contentType + "\r\nCache-Control: max-age=3600\r\n" + page.fields +
        "Content-Length: " + std::to_string(page.body.size()) + "\r\nConnection: close\r\n\r\n";
    // A stall sends half the body. For the 1048576-byte page that is 524288 bytes, so the client
    // keeps waiting for the rest.
    const std::string response =
        answerHead + (page.stall ? page.body.substr(0, page.body.size() / 2) : page.body);
    SSL_write(ssl.get(), response.data(), static_cast<int>(response.size()));
    if (page.stall) {
        std::unique_lock<std::mutex> lock(mutex_);
        // Holds the thread and its TLS connection until the destructor sets stopping_. The
        // predicate also covers a notify that came before the wait.
        stopped_.wait(lock, [&] { return stopping_.load(); });
    }
}
