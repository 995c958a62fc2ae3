/*
 * Tests the handshake helpers by themselves (the accept value, the random key, cutting a service
 * address), then the upgrade as the client performs it against scripted servers: the exact request
 * lines it sends, and the replies that must end in an error event. lines_of splits a request at
 * each CRLF, and key_of takes the client's key from those lines so a server script can build a
 * reply to it.
 */
#include "detail/Handshake.hpp"
#include "ClientRun.h"
#include "ScriptedServer.h"
#include "detail/ServiceAddress.hpp"

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <functional>
#include <sstream>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;
using wstest::ClientRun;
using wstest::ScriptedServer;
using wstest::ServerSide;

// Splits at every CRLF and keeps whatever follows the last one, so a request ending in an empty
// line yields two empty strings at its end.
std::vector<std::string> lines_of(const std::string& request) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (auto end = request.find("\r\n"); end != std::string::npos; end = request.find("\r\n", start)) {
        lines.push_back(request.substr(start, end - start));
        start = end + 2;
    }
    lines.push_back(request.substr(start));
    return lines;
}

std::string key_of(const std::string& request) {
    for (const auto& line : lines_of(request)) {
        if (line.rfind("Sec-WebSocket-Key: ", 0) == 0) {
            // 19 is the length of the prefix "Sec-WebSocket-Key: "; when no line has it, the
            // result is an empty string.
            return line.substr(19);
        }
    }
    return std::string();
}

// The event string the client run records for a protocol error: category name, then value.
std::string protocol_error() {
    const auto ec = make_error_code(boost::system::errc::protocol_error);
    return std::string("error:") + ec.category().name() + ":" + std::to_string(ec.value());
}

TEST(WebSocketAccept, MatchesTheExampleOfRfc6455) {
    EXPECT_EQ(SimpleWeb::detail::websocket_accept("dGhlIHNhbXBsZSBub25jZQ=="),
              "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

TEST(WebSocketKey, IsBase64OfSixteenFreshBytes) {
    const auto key = SimpleWeb::detail::make_websocket_key();
    unsigned char decoded[24];
    ASSERT_EQ(key.size(), 24u);
    // EVP_DecodeBlock keeps padding: 24 characters decode to 18 bytes, the 16 of the key plus one
    // zero byte for each '='.
    EXPECT_EQ(EVP_DecodeBlock(decoded, reinterpret_cast<const unsigned char*>(key.data()), 24),
              18); // 16 + padding
    EXPECT_EQ(key.substr(22), "==");
    EXPECT_NE(key, SimpleWeb::detail::make_websocket_key());
}

TEST(ServiceAddress, IsCutIntoHostPortAndPath) {
    struct Case {
        std::string address, host;
        unsigned short port;
        std::string path;
    };
    // With no port the default is 443, and with no path it is "/"; a colon after the first slash
    // belongs to the path, as in the last case.
    const Case cases[] = {
        {"localhost:47443/nodejs?clientRole=cad", "localhost", 47443, "/nodejs?clientRole=cad"},
        {"service.example/nodejs?clientRole=cad", "service.example", 443, "/nodejs?clientRole=cad"},
        {"service.example", "service.example", 443, "/"},
        {"127.0.0.1:8443", "127.0.0.1", 8443, "/"},
        {"host/path?time=12:30", "host", 443, "/path?time=12:30"},
    };
    for (const auto& c : cases) {
        const auto address = SimpleWeb::detail::parse_service_address(c.address);
        EXPECT_EQ(address.host, c.host) << c.address;
        EXPECT_EQ(address.port, c.port) << c.address;
        EXPECT_EQ(address.path, c.path) << c.address;
    }
}

TEST(ServiceAddress, RefusesAPortThatIsNoPort) {
    // Out of range, not a number, empty, negative, and too long for any integer type: each must
    // throw invalid_argument.
    for (const char* address :
         {"host:65536/x", "host:https/x", "host:/x", "host:-1", "host:99999999999999999999"}) {
        EXPECT_THROW(SimpleWeb::detail::parse_service_address(address), std::invalid_argument) << address;
    }
}

TEST(UpgradeRequest, HasExactlyTheLinesOfTheHandshakeAndTheExtraFieldOnce) {
    std::string request;
    wstest::ClientFrame first;
    ScriptedServer server([&](ServerSide& side) {
        side.tls_handshake();
        request = side.read_request();
        side.accept(request);
        first = side.read_frame();
    });
    ClientRun run(server.port());
    // The extra field from config.header must appear once, after the handshake's own fields.
    run.client.config.header.emplace("X-QVXclient-Token", "2b1c6a4e-0f57-4b55-9d8e-1f3f6f1f9a01");
    run.client.on_open = [](const std::shared_ptr<SimpleWeb::WssConnection>& connection) {
        auto stream = std::make_shared<SimpleWeb::OutMessage>();
        *stream << "Hello2";
        connection->send(stream);
    };
    run.start();
    ASSERT_EQ(server.outcome(), "");

    const auto lines = lines_of(request);
    ASSERT_EQ(lines.size(), 9u) << request; // eight lines, the last one empty, and nothing after it
    EXPECT_EQ(lines[0], "GET /nodejs?clientRole=cad HTTP/1.1");
    EXPECT_EQ(lines[1], "Host: localhost");
    EXPECT_EQ(lines[2], "Upgrade: websocket");
    EXPECT_EQ(lines[3], "Connection: Upgrade");
    EXPECT_EQ(lines[4].substr(0, 19), "Sec-WebSocket-Key: ");
    EXPECT_EQ(key_of(request).size(), 24u);
    EXPECT_EQ(lines[5], "Sec-WebSocket-Version: 13");
    EXPECT_EQ(lines[6], "X-QVXclient-Token: 2b1c6a4e-0f57-4b55-9d8e-1f3f6f1f9a01");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "");

    // 129 is 0x81, a final text frame: the message on_open sent once the upgrade was accepted.
    EXPECT_EQ(first.first_byte, 129);
    EXPECT_TRUE(first.masked);
    EXPECT_EQ(first.payload, "Hello2");
}

TEST(UpgradeReply, ThatIsNotAcceptedGoesToOnError) {
    using Reply = std::function<std::string(const std::string& key)>;
    const std::pair<const char*, Reply> cases[] = {
        {"wrong accept",
         [](const std::string&) {
             // A fixed accept value rather than one made from the client's fresh key.
             return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                    "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n\r\n";
         }},
        {"no accept",
         [](const std::string&) {
             return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n";
         }},
        {"status 200",
         [](const std::string& key) {
             // The right accept value, but status 200, which is no upgrade.
             return "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nSec-WebSocket-Accept: " +
                    SimpleWeb::detail::websocket_accept(key) + "\r\n\r\n";
         }},
        {"no HTTP", [](const std::string&) { return "hello there\r\n\r\n"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        ScriptedServer server([&](ServerSide& side) {
            side.tls_handshake();
            const auto request = side.read_request();
            side.write(c.second(key_of(request)));
            side.client_hangs_up();
        });
        ClientRun run(server.port());
        run.start();
        EXPECT_TRUE(run.wait_for("error:"));
        EXPECT_TRUE(run.ended_within(5s));
        // Each refused reply gives exactly one event, the protocol error, with no "open" before
        // it.
        EXPECT_EQ(run.events(), std::vector<std::string>{protocol_error()});
    }
}

TEST(UpgradeRequest, AFieldThatWouldAddLinesIsRefusedBeforeAnyConnection) {
    ClientRun run(1); // nothing listens there: a connection attempt would be refused instead
    // The value holds a CRLF, and the client refuses it with invalid_argument as its only event.
    run.client.config.header.emplace("X-QVXclient-Token", "token\r\nX-Injected: 1");
    run.start();
    ASSERT_TRUE(run.ended_within(5s));
    const auto ec = make_error_code(boost::system::errc::invalid_argument);
    EXPECT_EQ(run.events(), std::vector<std::string>{std::string("error:") + ec.category().name() + ":" +
                                                     std::to_string(ec.value())});
}

} // namespace
