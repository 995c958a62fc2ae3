/*
 * Reads the kernel's IPv4 TCP table for this process's network namespace into TcpSocket rows,
 * keeping the addresses as the table writes them and decoding only the ports. Rows whose endpoints
 * do not parse are dropped, and a table that cannot be opened gives no rows.
 */
#include "TcpTable.h"

#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

// "ADDRESS:PORT", the port in hexadecimal; false for a field of another form.
bool readEndpoint(const std::string& field, std::string& address, unsigned& port) {
    const std::string::size_type colon = field.find(':');
    // A field with no colon, or with nothing after it, is rejected; digits that are not
    // hexadecimal make stoul throw.
    if (colon == std::string::npos || colon + 1 == field.size()) {
        return false;
    }
    address = field.substr(0, colon);
    // For example, "0100007F:1F90" gives address "0100007F" and port 8080.
    port = static_cast<unsigned>(std::stoul(field.substr(colon + 1), nullptr, 16));
    return true;
}

} // namespace

std::vector<TcpSocket> tcpSockets() {
    // The state "01" is TCP_ESTABLISHED in the kernel's numbering.
    constexpr const char* establishedState = "01";
    std::vector<TcpSocket> sockets;
    std::ifstream table("/proc/self/net/tcp");
    std::string line;
    // The first line only names the columns.
    std::getline(table, line); // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout;
        TcpSocket socket;
        // Fields are separated by whitespace; the inode is the tenth.
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >>
            socket.inode;
        // Blank or short lines leave local and remote empty, so they fail here and are skipped.
        if (readEndpoint(local, socket.localAddress, socket.localPort) &&
            readEndpoint(remote, socket.remoteAddress, socket.remotePort)) {
            socket.established = state == establishedState;
            sockets.push_back(socket);
        }
    }
    return sockets;
}

} // namespace testsupport
