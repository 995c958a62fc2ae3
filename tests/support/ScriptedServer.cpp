/*
 * Runs a TLS WebSocket server on loopback that plays a test's script against one accepted client
 * on a thread of its own. The constructor binds and listens, then serve() accepts one connection
 * and hands the script a ServerSide. Each ServerSide operation starts one async operation and
 * drives the shared io_context until it completes or step_timeout passes. Bytes read ahead are
 * kept in pending_, from which the upgrade request and frames are cut. The outcome is an empty
 * string on success, or the exception's text.
 */
#include "ScriptedServer.h"

#include "detail/Handshake.hpp"

#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace wstest {

namespace asio = boost::asio;
using boost::system::error_code;

namespace {
constexpr auto step_timeout = std::chrono::seconds(10);
}

// The key runs from after the field name to the next CRLF; the reply carries the accept value that
// the handshake helper derives from it.
std::string accept_reply(const std::string& request) {
    const std::string field = "Sec-WebSocket-Key: ";
    const auto start = request.find(field);
    if (start == std::string::npos) {
        throw std::runtime_error("no Sec-WebSocket-Key in the request");
    }
    const auto end = request.find("\r\n", start);
    const std::string key = request.substr(start + field.size(), end - start - field.size());
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Accept: " +
           SimpleWeb::detail::websocket_accept(key) + "\r\n\r\n";
}

// Payloads under 126 bytes put their length in the second byte. Up to 65535 bytes use 126 and two
// big-endian bytes, and larger ones use 127 and eight bytes; a 300-byte payload, for example,
// gives 126, 0x01, 0x2C. Masked frames add the fixed key and XOR each byte with key[i % 4].
std::string server_frame(unsigned char first_byte, const std::string& payload, bool masked) {
    std::string frame(1, static_cast<char>(first_byte));
    const unsigned char mask_bit = masked ? 0x80 : 0;
    if (payload.size() < 126) {
        frame.push_back(static_cast<char>(mask_bit | payload.size()));
    } else if (payload.size() <= 0xFFFF) {
        frame.push_back(static_cast<char>(mask_bit | 126));
        frame.push_back(static_cast<char>(payload.size() >> 8));
        frame.push_back(static_cast<char>(payload.size() & 0xFF));
    } else {
        frame.push_back(static_cast<char>(mask_bit | 127));
        for (int shift = 56; shift >= 0; shift -= 8) {
            frame.push_back(static_cast<char>((static_cast<std::uint64_t>(payload.size()) >> shift) & 0xFF));
        }
    }
    const char key[4] = {0x11, 0x22, 0x33, 0x44};
    if (!masked) {
        return frame + payload;
    }
    frame.append(key, 4);
    for (std::size_t i = 0; i < payload.size(); ++i) {
        frame.push_back(static_cast<char>(payload[i] ^ key[i % 4]));
    }
    return frame;
}

ServerSide::ServerSide(asio::io_context& io, asio::ssl::stream<asio::ip::tcp::socket>& stream)
    : io_(io), stream_(stream) {}

// The context is restarted because a run that ran out of work leaves it stopped. On a timeout the
// socket is closed and the context run to its end, so pending handlers, which refer to the
// caller's locals, complete before the throw.
void ServerSide::run_step(const bool& done, const char* what) {
    io_.restart();
    io_.run_for(step_timeout);
    if (!done) {
        error_code ignored;
        stream_.lowest_layer().close(ignored);
        io_.restart();
        io_.run();
        throw std::runtime_error(std::string("timed out: ") + what);
    }
}

// start receives a completion handler that records the error and sets done; run_step then drives
// the context, and any error becomes an exception naming the step.
void ServerSide::await(const std::function<void(std::function<void(error_code, std::size_t)>)>& start,
                       const char* what) {
    bool done = false;
    error_code result;
    start([&](error_code ec, std::size_t) {
        result = ec;
        done = true;
    });
    run_step(done, what);
    if (result) {
        throw std::runtime_error(std::string(what) + ": " + result.message());
    }
}

void ServerSide::tls_handshake() {
    await(
        [&](auto handler) {
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [handler](error_code ec) { handler(ec, 0); });
        },
        "TLS handshake");
}

std::string ServerSide::read_request() {
    std::size_t size = 0;
    await(
        [&](auto handler) {
            // async_read_until may read past the blank line into pending_; only the request's n
            // bytes are taken, and the rest stays for read_frame.
            asio::async_read_until(stream_, asio::dynamic_buffer(pending_), "\r\n\r\n",
                                   [&size, handler](error_code ec, std::size_t n) {
                                       size = n;
                                       handler(ec, n);
                                   });
        },
        "read upgrade request");
    std::string request = pending_.substr(0, size);
    pending_.erase(0, size);
    return request;
}

void ServerSide::write(const std::string& bytes) {
    await([&](auto handler) { asio::async_write(stream_, asio::buffer(bytes), handler); }, "write");
}

void ServerSide::send_frame(unsigned char first_byte, const std::string& payload, bool masked) {
    write(server_frame(first_byte, payload, masked));
}

// Reads until pending_ holds at least size bytes, keeping what is already there; transfer_at_least
// asks only for the missing part.
void ServerSide::fill(std::size_t size) {
    if (pending_.size() >= size) {
        return;
    }
    await(
        [&](auto handler) {
            asio::async_read(stream_, asio::dynamic_buffer(pending_),
                             asio::transfer_at_least(size - pending_.size()), handler);
        },
        "read frame");
}

ClientFrame ServerSide::read_frame() {
    fill(2);
    ClientFrame frame;
    frame.first_byte = static_cast<unsigned char>(pending_[0]);
    frame.masked = (pending_[1] & 0x80) != 0;
    std::size_t length = pending_[1] & 0x7F;
    std::size_t header = 2;
    if (length == 126) {
        fill(4);
        length = (static_cast<unsigned char>(pending_[2]) << 8) | static_cast<unsigned char>(pending_[3]);
        header = 4;
    } else if (length == 127) {
        fill(10);
        length = 0;
        for (int i = 0; i < 8; ++i) {
            length = (length << 8) | static_cast<unsigned char>(pending_[2 + i]);
        }
        header = 10;
    }
    const std::size_t key_size = frame.masked ? 4 : 0;
    fill(header + key_size + length);
    frame.payload = pending_.substr(header + key_size, length);
    for (std::size_t i = 0; frame.masked && i < length; ++i) {
        // The key sits right after the header, so pending_[header + i % 4] is its byte for payload
        // position i.
        frame.payload[i] = static_cast<char>(frame.payload[i] ^ pending_[header + i % 4]);
    }
    pending_.erase(0, header + key_size + length);
    return frame;
}

// Asks for one byte past what is held. A read error other than the timeout means the client
// closed; a timeout means it kept the connection open, and a received byte means it sent more.
bool ServerSide::client_hangs_up() {
    try {
        fill(pending_.size() + 1);
    } catch (const std::runtime_error& e) {
        return std::string(e.what()).find("timed out") == std::string::npos;
    }
    return false;
}

// Succeeds only when a read ends with an error such as end of stream; bytes already buffered or a
// byte read make it throw.
error_code ServerSide::read_end() {
    std::array<char, 1> byte{};
    bool done = false;
    error_code end;
    if (pending_.empty()) {
        stream_.async_read_some(asio::buffer(byte), [&](error_code ec, std::size_t) {
            end = ec;
            done = true;
        });
        run_step(done, "client kept the connection");
    }
    if (!end) {
        throw std::runtime_error("the client sent more before its end");
    }
    return end;
}

void ServerSide::wait_raw_hang_up() {
    // Whatever the client sends (its TLS hello) is read and dropped until it hangs up.
    std::array<char, 4096> chunk{};
    bool done = false;
    // The handler reissues the read on the raw TCP socket below TLS until it fails, discarding the
    // bytes, so only the hang-up ends the step.
    std::function<void(error_code, std::size_t)> on_read = [&](error_code ec, std::size_t) {
        if (ec) {
            done = true;
            return;
        }
        stream_.next_layer().async_read_some(asio::buffer(chunk), on_read);
    };
    stream_.next_layer().async_read_some(asio::buffer(chunk), on_read);
    run_step(done, "client kept the TCP connection");
}

ScriptedServer::ScriptedServer(Script script, const std::string& cert, const std::string& key)
    : ScriptedServer(std::move(script), 0, cert, key) {}

ScriptedServer::ScriptedServer(Script script, unsigned short port)
    : ScriptedServer(std::move(script), port, testsupport::testca("server.pem"),
                     testsupport::testca("server.key")) {}

ScriptedServer::ScriptedServer(Script script, unsigned short port, const std::string& cert,
                               const std::string& key)
    : context_(asio::ssl::context::tls_server), acceptor_(io_) {
    context_.use_certificate_chain_file(cert);
    context_.use_private_key_file(key, asio::ssl::context::pem);
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    acceptor_.open(endpoint.protocol());
    // A given port may still hold the closed connections of the test before.
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen();
    // With port 0 the system picks a free port; local_endpoint reports it for the test to connect
    // to.
    port_ = acceptor_.local_endpoint().port();
    outcome_ = done_.get_future();
    thread_ = std::thread([this, script = std::move(script)] { serve(script); });
}

ScriptedServer::~ScriptedServer() {
    // Stopping io_ cuts the serving thread's current run short, so the join does not wait out a
    // full step_timeout.
    io_.stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::string ScriptedServer::outcome(std::chrono::seconds timeout) {
    if (outcome_.wait_for(timeout) != std::future_status::ready) {
        return "script did not end in time";
    }
    return outcome_.get();
}

void ScriptedServer::serve(const Script& script) {
    asio::ssl::stream<asio::ip::tcp::socket> stream(io_, context_);
    try {
        bool accepted = false;
        error_code accept_error;
        // The accept runs on io_ like the script's steps, so a single run_for with step_timeout
        // bounds the wait for a client.
        acceptor_.async_accept(stream.lowest_layer(), [&](error_code ec) {
            accept_error = ec;
            accepted = true;
        });
        io_.run_for(step_timeout);
        if (!accepted || accept_error) {
            throw std::runtime_error("no client connected");
        }
        ServerSide side(io_, stream);
        script(side);
        done_.set_value(std::string());
    } catch (const std::exception& e) {
        done_.set_value(e.what());
    }
}

} // namespace wstest
