#include "WebSocketSession.hpp"

#include <boost/beast/websocket/ssl.hpp>
#include <openssl/ssl.h>

#include <chrono>

namespace websim {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;

namespace {
// Larger than any buildup text; a client cannot make the service hold more.
constexpr std::size_t max_message_size = std::size_t{16} * 1024 * 1024;
} // namespace

WebSocketSession::WebSocketSession(Stream stream, ServiceState& state)
    : ws_(std::move(stream)), state_(state), id_(state.next_connection_id++) {}

void WebSocketSession::run(const Request& request) {
    Recorder::Fields headers;
    for (const auto& field : request) {
        headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    }
    const auto token = request.find("X-QVXclient-Token");
    if (token != request.end()) {
        token_ = std::string(token->value());
        has_token_ = true;
    }
    state_.recorder.ws_open(id_, std::string(request.target()), headers, has_token_ ? &token_ : nullptr);

    // The add-on's own "ping" texts keep the link busy; the service drops no idle link.
    beast::get_lowest_layer(ws_).expires_never();
    ws_.set_option(
        websocket::stream_base::timeout{std::chrono::seconds(30), websocket::stream_base::none(), false});
    ws_.read_message_max(max_message_size);
    ws_.control_callback([this](websocket::frame_type kind, beast::string_view) {
        if (kind == websocket::frame_type::close) {
            close_received_ = true;
        }
    });
    ws_.async_accept(request,
                     [self = shared_from_this()](const beast::error_code& ec) { self->on_accept(ec); });
}

void WebSocketSession::on_accept(const beast::error_code& ec) {
    // The upgrade is answered: from now on the control API can reach this connection.
    if (ec) {
        end("accept: " + ec.message());
        return;
    }
    state_.links.opened(shared_from_this());
    read();
}

void WebSocketSession::read() {
    ws_.async_read(buffer_, [self = shared_from_this()](const beast::error_code& ec, std::size_t) {
        self->on_read(ec);
    });
}

void WebSocketSession::on_read(const beast::error_code& ec) {
    // One whole message from the add-on, or the end of the connection.
    if (ec) {
        // Our own close takes the read over and cancels it: the close handshake's end, not this
        // one, tells how the link ended.
        if (ec == boost::asio::error::operation_aborted && closing_) {
            return;
        }
        end(ending(ec));
        return;
    }
    const std::string text = beast::buffers_to_string(buffer_.data());
    buffer_.consume(buffer_.size());
    state_.recorder.ws_text(id_, "ws-in", text);
    if (text == "ping") {
        send_text("pong");
    }
    read();
}

void WebSocketSession::send_text(const std::string& text) {
    state_.recorder.ws_text(id_, "ws-out", text);
    queue(Outgoing{false, 0, text});
}

void WebSocketSession::send_close(int status) {
    state_.recorder.ws_close_sent(id_, status);
    queue(Outgoing{true, status, std::string()});
}

void WebSocketSession::drop() {
    state_.recorder.ws_drop(id_);
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).socket().close(ignored);
    end("dropped");
}

void WebSocketSession::queue(Outgoing outgoing) {
    if (ended_) {
        return;
    }
    queue_.push_back(std::move(outgoing));
    // The stream allows one write at a time, a close frame included.
    if (queue_.size() == 1) {
        write_next();
    }
}

void WebSocketSession::write_next() {
    const Outgoing& next = queue_.front();
    auto done = [self = shared_from_this()](const beast::error_code& ec, std::size_t = 0) {
        self->on_write(ec);
    };
    if (next.close) {
        closing_ = true;
        websocket::close_reason reason;
        if (next.status >= 0) {
            reason.code = static_cast<std::uint16_t>(next.status);
        }
        ws_.async_close(reason, done);
        return;
    }
    ws_.text(true);
    ws_.async_write(boost::asio::buffer(next.text), done);
}

void WebSocketSession::on_write(const beast::error_code& ec) {
    const bool close = queue_.front().close;
    queue_.pop_front();
    if (ec || close) {
        // Nothing can be written after a close frame, nor after a write that failed.
        queue_.clear();
        if (close) {
            end(ec ? ending(ec) : "closed");
        }
        return;
    }
    if (!queue_.empty()) {
        write_next();
    }
}

std::string WebSocketSession::ending(const beast::error_code& ec) {
    // The close frames have crossed once the add-on's has come, or once a close has reached the TLS
    // shutdown, which only the add-on's answering frame lets it do. The add-on's client ends TCP
    // right after its frame, without a TLS close_notify, so writing our answer or the TLS shutdown
    // can fail then: a finished close all the same, not a failure of the link.
    const bool shut_down = (SSL_get_shutdown(ws_.next_layer().native_handle()) & SSL_SENT_SHUTDOWN) != 0;
    if (ec == websocket::error::closed || close_received_ || shut_down) {
        return "closed";
    }
    return ec.message();
}

void WebSocketSession::end(const std::string& why) {
    if (ended_) {
        return;
    }
    ended_ = true;
    const auto reason = ws_.reason();
    state_.recorder.ws_end(id_, why, reason.code, std::string(reason.reason.data(), reason.reason.size()));
    state_.links.ended(this);
}

} // namespace websim
