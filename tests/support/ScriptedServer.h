#pragma once

#include "TestAuthority.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace wstest {

struct ClientFrame {
    unsigned char first_byte = 0;
    bool masked = false;
    std::string payload; // unmasked
    unsigned char opcode() const { return first_byte & 0x0F; }
    bool final() const { return (first_byte & 0x80) != 0; }
};

// A frame as a server sends it, in the shortest length form.
std::string server_frame(unsigned char first_byte, const std::string& payload, bool masked = false);

// The 101 reply with the Sec-WebSocket-Accept that the request's key asks for.
std::string accept_reply(const std::string& request);

// The server's side of one accepted connection, step by step. Every step waits at most a
// few seconds and throws when the client does not do its part in time.
class ServerSide {
public:
    ServerSide(boost::asio::io_context& io, boost::asio::ssl::stream<boost::asio::ip::tcp::socket>& stream);

    void tls_handshake();
    std::string read_request();
    void write(const std::string& bytes);
    void accept(const std::string& request) { write(accept_reply(request)); }
    void send_frame(unsigned char first_byte, const std::string& payload, bool masked = false);
    ClientFrame read_frame();
    // True when the client closes the connection (TCP or TLS) without sending anything more.
    bool client_hangs_up();
    // Waits for the client to end the connection, which must send nothing more, and answers how it
    // ended: eof when it shut TLS down first, ssl::error::stream_truncated when it closed TCP
    // alone, connection_reset when the kernel reset it. Throws on anything sent and on time-out.
    boost::system::error_code read_end();
    // Waits, without TLS, until the client gives up the raw TCP connection.
    void wait_raw_hang_up();

private:
    // Runs the loop until done is set or the step's time is up; on time-out, closes the
    // connection, lets the pending operations end and throws.
    void run_step(const bool& done, const char* what);
    void await(const std::function<void(std::function<void(boost::system::error_code, std::size_t)>)>& start,
               const char* what);
    void fill(std::size_t size);

    boost::asio::io_context& io_;
    boost::asio::ssl::stream<boost::asio::ip::tcp::socket>& stream_;
    std::string pending_;
};

// A TLS server on a free loopback port that accepts one connection and runs a script on it,
// so that tests can send what a well-behaved websocket server never would.
class ScriptedServer {
public:
    using Script = std::function<void(ServerSide&)>;

    explicit ScriptedServer(Script script, const std::string& cert = testsupport::testca("server.pem"),
                            const std::string& key = testsupport::testca("server.key"));
    // On the given loopback port, such as the service port that the add-on was built for.
    ScriptedServer(Script script, unsigned short port);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    unsigned short port() const { return port_; }
    // Waits for the script to end; answers what went wrong in it, empty when nothing did.
    std::string outcome(std::chrono::seconds timeout = std::chrono::seconds(20));

private:
    ScriptedServer(Script script, unsigned short port, const std::string& cert, const std::string& key);
    void serve(const Script& script);

    boost::asio::io_context io_;
    boost::asio::ssl::context context_;
    boost::asio::ip::tcp::acceptor acceptor_;
    unsigned short port_ = 0;
    std::promise<std::string> done_;
    std::future<std::string> outcome_;
    std::thread thread_;
};

} // namespace wstest
