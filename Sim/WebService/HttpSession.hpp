#pragma once

#include "ServiceState.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <memory>
#include <optional>

namespace websim {

// One accepted TLS connection: HTTP requests one after another, until one of them asks for
// the add-on's websocket, which then takes the stream over.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& context, ServiceState& state);

    void run();

private:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;
    using Response = boost::beast::http::response<boost::beast::http::string_body>;

    void on_handshake(const boost::beast::error_code& ec);
    void read();
    void on_read(const boost::beast::error_code& ec);
    Response answer(const Request& request);
    void write(Response response);
    void on_write(const boost::beast::error_code& ec, bool keep_alive);
    void shut_down();

    boost::beast::ssl_stream<boost::beast::tcp_stream> stream_;
    ServiceState& state_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    std::shared_ptr<Response> response_;
};

} // namespace websim
