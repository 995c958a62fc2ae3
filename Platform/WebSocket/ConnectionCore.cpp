/*
 * Keeps one connection's I/O objects on a single strand and ends the connection once. The
 * resolver, the TLS stream and both timers run their handlers on that strand, and `post` queues
 * work onto it from other threads. `fail` and `close_socket` share the `closing_` flag, so only
 * the first end is reported.
 */
#include "detail/ConnectionCore.hpp"

#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>

#include <utility>

namespace SimpleWeb {
namespace detail {

namespace {
// An upgrade reply longer than this is no websocket server's.
constexpr std::size_t max_reply_size = 16384;
} // namespace

// `work_` keeps `io_->run()` from returning while nothing is pending. `reply_` is capped at
// `max_reply_size`, so a reply header with no blank line within that size makes the read fail with
// `not_found`.
ConnectionCore::ConnectionCore(std::shared_ptr<boost::asio::io_context> io,
                               boost::asio::ssl::context& context, ConnectionSettings settings)
    : io_(std::move(io)), work_(io_->get_executor()), strand_(boost::asio::make_strand(*io_)),
      resolver_(strand_), stream_(strand_, context), timer_(strand_), close_timer_(strand_),
      settings_(std::move(settings)), reply_(max_reply_size) {}

void ConnectionCore::post(std::function<void()> f) {
    boost::asio::post(strand_, std::move(f));
}

void ConnectionCore::stop_loop() {
    io_->stop();
}

void ConnectionCore::end_after_loop(const ConnectionPtr& self) {
    fail(self, boost::asio::error::operation_aborted);
}

void ConnectionCore::fail(const ConnectionPtr& self, const error_code& ec) {
    if (closing_) {
        return;
    }
    close_socket();
    // Once the timer has fired, the completions of the cancelled operations are still reported as
    // `timed_out`.
    const error_code reported = timed_out_ ? error_code(boost::asio::error::timed_out) : ec;
    if (!self->stopped() && settings_.callbacks.on_error) {
        settings_.callbacks.on_error(self, reported);
    }
}

void ConnectionCore::close_socket() {
    closing_ = true;
    timer_.cancel();
    close_timer_.cancel();
    resolver_.cancel();
    error_code ignored;
    stream_.lowest_layer().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    // After this, `run()` returns once the cancelled operations have completed.
    stream_.lowest_layer().close(ignored);
    // The connection has ended: what is left are the completions of its cancelled operations.
    work_.reset();
}

} // namespace detail
} // namespace SimpleWeb
