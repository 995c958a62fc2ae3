#include "client_wss.hpp"
#include "detail/ConnectionCore.hpp"
#include "detail/ServiceAddress.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>

#include <utility>

namespace SimpleWeb {

namespace {

// Retires the connection however start() is left, a callback's exception included.
class RetireOnExit {
public:
    explicit RetireOnExit(std::function<void()> retire) : retire_(std::move(retire)) {}
    ~RetireOnExit() { retire_(); }
    RetireOnExit(const RetireOnExit&) = delete;
    RetireOnExit& operator=(const RetireOnExit&) = delete;

private:
    std::function<void()> retire_;
};

} // namespace

SocketClient<WSS>::SocketClient(const std::string& server_port_path, TrustSetUpBySubclass)
    : host(detail::parse_service_address(server_port_path).host),
      port(detail::parse_service_address(server_port_path).port),
      path(detail::parse_service_address(server_port_path).path), context(boost::asio::ssl::context::tlsv12) {
}

SocketClient<WSS>::SocketClient(const std::string& server_port_path, bool verify_certificate,
                                const std::string& cert_file, const std::string& private_key_file,
                                const std::string& verify_file)
    : SocketClient(server_port_path, TrustSetUpBySubclass{}) {
    if (!cert_file.empty() && !private_key_file.empty()) {
        context.use_certificate_chain_file(cert_file);
        context.use_private_key_file(private_key_file, boost::asio::ssl::context::pem);
    }
    if (verify_certificate) {
        context.set_verify_callback(boost::asio::ssl::host_name_verification(host));
    }
    if (!verify_file.empty()) {
        context.load_verify_file(verify_file);
    } else {
        context.set_default_verify_paths();
    }
    context.set_verify_mode(verify_certificate ? boost::asio::ssl::verify_peer
                                               : boost::asio::ssl::verify_none);
}

SocketClient<WSS>::~SocketClient() {
    stop();
}

void SocketClient<WSS>::start() {
    // A fresh context per start: whatever an earlier loop left queued dies with that loop. Only
    // this thread runs it; other threads only post to the connection's strand.
    auto io = std::make_shared<boost::asio::io_context>(1);
    detail::ConnectionSettings settings{
        host, port, path, config,
        detail::Callbacks{on_open, on_message, on_close, on_error, on_ping, on_pong}};
    auto connection = std::make_shared<Connection>(
        std::make_unique<detail::ConnectionCore>(io, context, std::move(settings)));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connection_ = connection;
    }
    RetireOnExit retire([&connection] { connection->retire(); });
    connection->begin();
    io->run();
    // Whatever made the loop return, the connection's end is reported as every other end is.
    connection->end_after_loop();
}

void SocketClient<WSS>::stop() {
    std::shared_ptr<Connection> connection;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connection = connection_;
    }
    if (connection) {
        connection->request_stop();
    }
}

} // namespace SimpleWeb
