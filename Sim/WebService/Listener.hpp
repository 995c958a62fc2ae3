#pragma once

#include "ServiceState.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

namespace websim {

// Accepts connections on 127.0.0.1 and hands each to an HttpSession.
class Listener {
public:
    // Throws boost::system::system_error when the port cannot be had.
    Listener(boost::asio::io_context& io, unsigned short port, boost::asio::ssl::context& context,
             ServiceState& state);

    unsigned short port() const;
    void run();

private:
    void accept();

    boost::asio::io_context& io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::ssl::context& context_;
    ServiceState& state_;
};

} // namespace websim
