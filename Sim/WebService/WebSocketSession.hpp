#pragma once

#include "ServiceState.hpp"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <memory>
#include <string>

namespace websim {

// The service's side of one add-on websocket: records the upgrade request and every text,
// answers "ping" with "pong", and sends what the control API or a page asks it to.
class WebSocketSession : public std::enable_shared_from_this<WebSocketSession> {
public:
    using Stream = boost::beast::ssl_stream<boost::beast::tcp_stream>;
    using Request = boost::beast::http::request<boost::beast::http::string_body>;

    WebSocketSession(Stream stream, ServiceState& state);

    void run(const Request& request);

    void send_text(const std::string& text);
    // A close frame with this status, or without a status when status < 0.
    void send_close(int status);
    // Closes the TCP socket at once, with no close frame.
    void drop();

    bool has_token() const { return has_token_; }
    const std::string& token() const { return token_; }

private:
    struct Outgoing {
        bool close;
        int status;
        std::string text;
    };

    void on_accept(const boost::beast::error_code& ec);
    void read();
    void on_read(const boost::beast::error_code& ec);
    void queue(Outgoing outgoing);
    void write_next();
    void on_write(const boost::beast::error_code& ec);
    // The "why" of the end of a link whose read or close failed with ec.
    std::string ending(const boost::beast::error_code& ec);
    void end(const std::string& why);

    boost::beast::websocket::stream<Stream> ws_;
    ServiceState& state_;
    const int id_;
    std::string token_;
    bool has_token_ = false;
    bool ended_ = false;
    // A close frame of ours is under way: it ends the link when its handshake is done.
    bool closing_ = false;
    // The add-on's close frame has come.
    bool close_received_ = false;
    boost::beast::flat_buffer buffer_;
    std::deque<Outgoing> queue_;
};

} // namespace websim
