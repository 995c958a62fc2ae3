/*
 * Plain-HTTP test server. For each connection the acceptor calls answer(), which reads up to the
 * blank line ending the head, records the request line under mutex_ and sends the fixed status and
 * body. The connection is then closed. closedLoopbackPort() gives a port that has no listener.
 */
#include "TinyHttpServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// The port comes from boundLoopbackSocket. Closing that socket right away leaves nothing listening
// on the port.
unsigned short closedLoopbackPort() {
    unsigned short port = 0;
    ::close(boundLoopbackSocket(port));
    return port;
}

TinyHttpServer::TinyHttpServer(std::string body, std::string status)
    : body_(std::move(body)), status_(std::move(status)), acceptor_([this](int connection) {
          answer(connection);
          ::close(connection);
      }) {}

std::string TinyHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port()) + path;
}

std::vector<std::string> TinyHttpServer::requestLines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requestLines_;
}

void TinyHttpServer::answer(int connection) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd waiting{connection, POLLIN, 0};
        // A client that stays silent for 5 seconds is dropped without being recorded.
        if (::poll(&waiting, 1, 5000) <= 0) {
            return;
        }
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the text before the first CRLF is kept, e.g. "GET /a HTTP/1.1".
        requestLines_.push_back(request.substr(0, request.find("\r\n")));
    }
    const std::string response = "HTTP/1.1 " + status_ + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                                 std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
    std::size_t sent = 0;
    // send may write only part of the response, so the loop goes on from the offset. MSG_NOSIGNAL
    // turns a closed peer into an error instead of a SIGPIPE.
    while (sent < response.size()) {
        const ssize_t done = ::send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (done <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(done);
    }
}
