// This network namespace's IPv4 TCP sockets as the kernel lists them in /proc/self/net/tcp: how a
// test finds the connections that the code under test opened, and the descriptors behind them.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct TcpSocket {
    // Addresses as the table writes them: four bytes in hexadecimal, in the host's byte order, so
    // that 127.0.0.1 reads "0100007F" on this machine.
    std::string localAddress;
    unsigned localPort = 0;
    std::string remoteAddress;
    unsigned remotePort = 0;
    bool established = false;
    std::string inode; // of the socket, as /proc/self/fd names it: "socket:[inode]"
};

constexpr const char* loopbackAddress = "0100007F";

// Every row of the table, in its order; empty when it cannot be read.
std::vector<TcpSocket> tcpSockets();

} // namespace testsupport
