#include "detail/ConnectionCore.hpp"

#include <boost/asio/error.hpp>

#include <chrono>
#include <utility>

namespace SimpleWeb {
namespace detail {

void ConnectionCore::begin_close(const ConnectionPtr& self, std::string frame,
                                 WssConnection::SendCallback callback) {
    // Only the first close frame of an open connection opens a handshake; a later one is dropped
    // by enqueue, and before the open there is no server to answer it.
    if (open_ && !close_sent_ && !closing_) {
        closing_handshake_ = true;
        arm_close_timer(self);
    }
    enqueue(self, std::move(frame), std::move(callback), true);
}

void ConnectionCore::arm_close_timer(const ConnectionPtr& self) {
    if (settings_.config.timeout_close <= 0) {
        return;
    }
    // A server that takes nothing more, or never answers, must not keep the connection: stop()
    // leaves the loop running for the handshake.
    close_timer_.expires_after(std::chrono::seconds(settings_.config.timeout_close));
    close_timer_.async_wait([this, self](const error_code& ec) {
        if (ec || closing_) {
            return;
        }
        fail(self, boost::asio::error::timed_out);
    });
}

void ConnectionCore::stop(bool again) {
    // The handshake ends the connection by itself, and the loop with it once nothing is pending.
    // Without one, or when the caller insists, the frames still queued are given up.
    if (closing_handshake_ && !closing_ && !again) {
        return;
    }
    stop_loop();
}

void ConnectionCore::on_close_answered(const ConnectionPtr& self, int status, const std::string& reason) {
    close_answered_ = true;
    answered_status_ = status;
    answered_reason_ = reason;
    shut_down_when_written(self);
}

void ConnectionCore::shut_down_when_written(const ConnectionPtr& self) {
    // A TLS shutdown must not overlap a write; on_write comes back here once the queue is empty.
    if (writing_ || shutting_down_ || closing_) {
        return;
    }
    shutting_down_ = true;
    // RFC 6455 7.1.1: both close frames are through, so the transport may end. Our close_notify,
    // and the wait for the server's or for its end of TCP, leave nothing unread when the socket is
    // closed: unread bytes would make the kernel reset the connection.
    stream_.async_shutdown(
        [this, self](const error_code&) { finish_close(self, answered_status_, answered_reason_); });
}

} // namespace detail
} // namespace SimpleWeb
