// The link's socket is not handed to programs the host starts.
#include "ClientRun.h"
#include "ScriptedServer.h"
#include "TcpTable.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// The inode of the TCP socket on loopback whose far end is the given port; empty when none.
std::string inodeOfConnectionTo(unsigned short port) {
    for (const testsupport::TcpSocket& socket : testsupport::tcpSockets()) {
        if (socket.remotePort == port) {
            return socket.inode;
        }
    }
    return std::string();
}

// The descriptor of this process that refers to the socket with that inode; -1 when none.
int descriptorOfSocket(const std::string& inode) {
    const std::string target = "socket:[" + inode + "]";
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error).string() == target) {
            return std::stoi(entry.path().filename().string());
        }
    }
    return -1;
}

TEST(Descriptors, TheOpenConnectionsSocketIsCloseOnExec) {
    bool checked = false;
    int flags = -1;
    std::unique_ptr<wstest::ClientRun> run;
    wstest::ScriptedServer server([&](wstest::ServerSide& side) {
        side.tls_handshake();
        side.accept(side.read_request());
        ASSERT_TRUE(run->wait_for("open"));
        const int fd = descriptorOfSocket(inodeOfConnectionTo(server.port()));
        ASSERT_GE(fd, 0) << "no socket of the client found";
        flags = fcntl(fd, F_GETFD);
        checked = true;
    });
    run = std::make_unique<wstest::ClientRun>(server.port());
    run->start();
    ASSERT_EQ(server.outcome(), "");
    ASSERT_TRUE(checked);
    EXPECT_TRUE((flags & FD_CLOEXEC) != 0);
}

} // namespace
