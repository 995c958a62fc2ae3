#include "LoopbackAcceptor.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

// The address's port is left at zero by the value-initialisation, so bind lets the system pick a
// free one and getsockname reads it back; on any failure the socket is closed before throwing.
int boundLoopbackSocket(unsigned short& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        throw std::runtime_error("cannot bind a loopback port");
    }
    port = ntohs(address.sin_port);
    return fd;
}

LoopbackAcceptor::LoopbackAcceptor(std::function<void(int connection)> take) : take_(std::move(take)) {
    listener_ = boundLoopbackSocket(port_);
    // Backlog of 16 pending connections; on failure the bound socket is closed so the throwing
    // constructor leaks nothing.
    if (::listen(listener_, 16) != 0) {
        ::close(listener_);
        throw std::runtime_error("cannot listen on a loopback port");
    }
    // Started last, once listener_ and port_ are set, because serve() reads listener_ on the new
    // thread.
    thread_ = std::thread([this] { serve(); });
}

LoopbackAcceptor::~LoopbackAcceptor() {
    stop();
    ::close(listener_);
}

void LoopbackAcceptor::stop() {
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
}

void LoopbackAcceptor::serve() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 50 ms timeout bounds how long stop() waits for the loop to see stopping_; timeouts
        // and poll errors just go round again.
        if (::poll(&waiting, 1, 50) <= 0) {
            continue;
        }
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            take_(connection);
        }
    }
}
