/*
 * Runs one TLS connection as a chain of asynchronous steps: handshake, then read a request, answer
 * it, write the answer and read again while the client keeps the connection alive. Each step's
 * handler holds a shared pointer to the session, which is what keeps it alive between steps. A
 * websocket upgrade on /nodejs hands the stream to a WebSocketSession and ends the chain. Timers
 * on the TCP layer bound the handshake and idle waits.
 */
#include "HttpSession.hpp"
#include "ControlApi.hpp"
#include "HttpMessages.hpp"
#include "Site.hpp"
#include "WebSocketSession.hpp"

#include <boost/beast/websocket/rfc6455.hpp>

#include <chrono>

namespace websim {

namespace beast = boost::beast;
namespace http = boost::beast::http;

namespace {
// A buildup text is a few kilobytes; nothing the service takes needs more.
constexpr std::uint64_t max_body_size = std::uint64_t{1024} * 1024;
constexpr auto handshake_time = std::chrono::seconds(30);
constexpr auto idle_time = std::chrono::seconds(120);
} // namespace

HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& context,
                         ServiceState& state)
    : stream_(std::move(socket), context), state_(state) {}

void HttpSession::run() {
    // Without this deadline, a client that connects but never completes the handshake would hold
    // the session forever.
    beast::get_lowest_layer(stream_).expires_after(handshake_time);
    stream_.async_handshake(
        boost::asio::ssl::stream_base::server,
        [self = shared_from_this()](const beast::error_code& ec) { self->on_handshake(ec); });
}

void HttpSession::on_handshake(const beast::error_code& ec) {
    // A client that does not trust the certificate, or speaks another TLS version, ends here.
    if (ec) {
        return;
    }
    read();
}

void HttpSession::read() {
    // A parser reads one message only, so a fresh one is made for every request on the connection.
    parser_.emplace();
    parser_->body_limit(max_body_size);
    // Restarted before each read, so a kept-alive connection that stays silent for 120 seconds is
    // closed.
    beast::get_lowest_layer(stream_).expires_after(idle_time);
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](const beast::error_code& ec, std::size_t) { self->on_read(ec); });
}

void HttpSession::on_read(const beast::error_code& ec) {
    // One whole request: an upgrade to the add-on's websocket, or one to answer.
    if (ec == http::error::end_of_stream) {
        // The client closed its side cleanly, so the TLS layer is shut down in turn. Other errors
        // just end the chain, and the session is freed once no handler holds it.
        shut_down();
        return;
    }
    if (ec) {
        return;
    }
    Request request = parser_->release();
    if (beast::websocket::is_upgrade(request) && path_of(request) == "/nodejs") {
        // The stream is moved out, so this session must not touch it again. Returning without a
        // new read lets it be freed.
        std::make_shared<WebSocketSession>(std::move(stream_), state_)->run(request);
        return;
    }
    write(answer(request));
}

HttpSession::Response HttpSession::answer(const Request& request) {
    if (ControlApi::handles(request)) {
        // Control requests bypass the recorder here because ControlApi records them itself, with
        // their result.
        return ControlApi(state_).handle(request);
    }
    const auto token_field = request.find("X-QVXclient-Token");
    const std::string token =
        token_field != request.end() ? std::string(token_field->value()) : std::string();
    // A pointer distinguishes a missing token header (null) from one present with an empty value.
    const std::string* token_or_none = token_field != request.end() ? &token : nullptr;
    state_.recorder.http(std::string(request.method_string()), std::string(request.target()), token_or_none);
    return Site(state_).handle(request, token_or_none);
}

void HttpSession::write(Response response) {
    // The response is kept in a member because async_write needs it to live until the write
    // completes.
    response_ = std::make_shared<Response>(std::move(response));
    // Read before the write starts, while the response is still certain to be intact.
    const bool keep_alive = response_->keep_alive();
    http::async_write(stream_, *response_,
                      [self = shared_from_this(), keep_alive](const beast::error_code& ec, std::size_t) {
                          self->on_write(ec, keep_alive);
                      });
}

void HttpSession::on_write(const beast::error_code& ec, bool keep_alive) {
    // The answer is out: wait for the next request on the same connection, if it wants one.
    if (ec) {
        return;
    }
    if (!keep_alive) {
        shut_down();
        return;
    }
    read();
}

void HttpSession::shut_down() {
    // Caps the TLS close at five seconds. The empty handler still holds the session until the
    // shutdown finishes.
    beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(5));
    stream_.async_shutdown([self = shared_from_this()](const beast::error_code&) {});
}

} // namespace websim
