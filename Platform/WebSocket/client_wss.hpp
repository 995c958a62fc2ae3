#pragma once

// A websocket client over TLS, in the shape of Simple-WebSocket-Server's SocketClient<WSS>,
// written over Boost.Asio's SSL stream. Header kept C++14-clean for the add-on's sources.

#include "InMessage.hpp"
#include "OutMessage.hpp"
#include "SocketClientConfig.hpp"
#include "WssConnection.hpp"

#include <boost/asio/ssl/context.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace SimpleWeb {

template <> class SocketClient<WSS> {
public:
    using Connection = WssConnection;
    using InMessage = SimpleWeb::InMessage;
    using Message = SimpleWeb::InMessage;
    using OutMessage = SimpleWeb::OutMessage;
    using SendStream = SimpleWeb::OutMessage;
    using Config = SocketClientConfig;

    // server_port_path: "host[:port][/path]"; port 443 and path "/" when left out.
    // The TLS context allows TLS 1.2 only, without compression. With a certificate file
    // and a private key file both given, the client presents that certificate. With
    // verify_certificate the peer must verify and its certificate must name the host; the
    // trusted certificates come from verify_file, or from the system when it is empty.
    // Throws boost::system::system_error naming the failed step ("context",
    // "use_certificate_chain_file", "use_private_key_file", "load_verify_file", ...), and
    // std::invalid_argument for a port that is no number from 0 to 65535.
    explicit SocketClient(const std::string& server_port_path, bool verify_certificate = true,
                          const std::string& cert_file = std::string(),
                          const std::string& private_key_file = std::string(),
                          const std::string& verify_file = std::string());
    virtual ~SocketClient();
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;

    Config config;

    // Called on the thread that runs start(); set them before start() and leave them be while it runs.
    std::function<void(std::shared_ptr<Connection>)> on_open;
    std::function<void(std::shared_ptr<Connection>, std::shared_ptr<InMessage>)> on_message;
    // After a close frame from the server has been answered (status 0 when it carried none),
    // or after the client closed the connection itself (1002 for a masked frame, 1009 for a
    // message over config.max_message_size).
    std::function<void(std::shared_ptr<Connection>, int status, const std::string& reason)> on_close;
    // Every failure: name resolution, connect, TLS handshake, upgrade, a read after the open; and
    // operation_aborted when the I/O loop has returned with the connection neither ended nor stopped.
    std::function<void(std::shared_ptr<Connection>, const error_code&)> on_error;
    // A ping is answered with a pong whether or not these are set.
    std::function<void(std::shared_ptr<Connection>)> on_ping;
    std::function<void(std::shared_ptr<Connection>)> on_pong;

    // Makes a fresh I/O context and a new connection, and runs the I/O loop on the calling
    // thread until stop() or until the connection has ended.
    void start();

    // Ends the current connection and with it the I/O loop; from the call on no callback runs for
    // that connection. After a send_close on it, the connection first finishes its closing
    // handshake: the frames queued before the close frame are written, then the close frame, then
    // what the server sends is read and dropped until its close frame or the end of TCP, and TLS is
    // shut down (RFC 6455 7.1.1), all within config.timeout_close of the send_close; a second
    // stop() ends it at once. Without a close frame the socket is closed at once, with no close
    // frame, and frames not yet written are dropped. Safe from any thread, also from a callback,
    // before start() (it does nothing) and while start() is running.
    void stop();

protected:
    struct TrustSetUpBySubclass {};

    // For a subclass that sets up trust itself: parses the address and makes the context
    // for TLS 1.2 only without compression (throws system_error "context"), nothing more.
    // The subclass's constructor configures `context` (certificate, verification, trusted
    // certificates, verify mode) before any start().
    SocketClient(const std::string& server_port_path, TrustSetUpBySubclass);

    const std::string host;
    const unsigned short port;
    const std::string path;
    boost::asio::ssl::context context;

private:
    std::mutex mutex_;
    std::shared_ptr<Connection> connection_;
};

} // namespace SimpleWeb
