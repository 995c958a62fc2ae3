/*
 * Opens a listening socket on the loopback address and accepts connections in an endless
 * asynchronous loop, starting an HttpSession for each accepted socket. Each accept re-arms the
 * next one, so a single run call keeps the listener going until its acceptor is closed.
 */
#include "Listener.hpp"
#include "HttpSession.hpp"

#include <iostream>
#include <memory>

namespace websim {

Listener::Listener(boost::asio::io_context& io, unsigned short port, boost::asio::ssl::context& context,
                   ServiceState& state)
    : io_(io), acceptor_(io), context_(context), state_(state) {
    const boost::asio::ip::tcp::endpoint endpoint(boost::asio::ip::make_address("127.0.0.1"), port);
    acceptor_.open(endpoint.protocol());
    // Lets a restarted service bind a port that still has connections in TIME_WAIT.
    acceptor_.set_option(boost::asio::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen();
}

unsigned short Listener::port() const {
    // With port 0, this returns the port the system actually chose.
    return acceptor_.local_endpoint().port();
}

void Listener::run() {
    accept();
}

void Listener::accept() {
    // The handler captures this, so the Listener must outlive every pending accept.
    acceptor_.async_accept(io_,
                           [this](const boost::system::error_code& ec, boost::asio::ip::tcp::socket socket) {
                               // A failed accept (no descriptors left) ends only that connection.
                               if (ec == boost::asio::error::operation_aborted) {
                                   return;
                               }
                               if (ec) {
                                   std::cerr << "web-service-sim: accept: " << ec.message() << std::endl;
                               } else {
                                   std::make_shared<HttpSession>(std::move(socket), context_, state_)->run();
                               }
                               accept();
                           });
}

} // namespace websim
