// Takes TCP connections on a loopback port and never answers: a client's connection attempt that
// stays in its TLS handshake.
#pragma once

namespace testsupport {

class SilentListener {
public:
    explicit SilentListener(int port);
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    // False when the port could not be taken.
    bool listening() const { return isListening; }

private:
    int fd;
    bool isListening = false;
};

} // namespace testsupport
