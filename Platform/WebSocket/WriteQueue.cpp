#include "detail/ConnectionCore.hpp"

#include <boost/asio/error.hpp>
#include <boost/asio/write.hpp>

#include <utility>

namespace SimpleWeb {
namespace detail {

void ConnectionCore::enqueue(const ConnectionPtr& self, std::string frame,
                             WssConnection::SendCallback callback, bool is_close) {
    // RFC 6455 5.5.1: after its close frame an endpoint sends no more frames, so whatever is
    // handed over later is dropped, a second close frame included.
    if (close_sent_) {
        if (callback) {
            callback(boost::asio::error::shut_down);
        }
        return;
    }
    close_sent_ = is_close;
    push(self, Outgoing{std::move(frame), std::move(callback), false});
}

void ConnectionCore::queue_pong(const ConnectionPtr& self, const std::string& ping_payload) {
    if (close_sent_) {
        return;
    }
    // RFC 6455 5.5.3: of several pings not answered yet, only the latest needs its pong. With one
    // pong waiting at most, a server that sends pings and reads nothing cannot make the queue grow.
    if (pong_waiting_) {
        for (auto waiting = queue_.rbegin(); waiting != queue_.rend(); ++waiting) {
            if (waiting->pong) {
                waiting->frame = encode_client_frame(0x80 | opcode_pong, ping_payload);
                return;
            }
        }
    }
    pong_waiting_ = true;
    push(self, Outgoing{encode_client_frame(0x80 | opcode_pong, ping_payload), nullptr, true});
}

void ConnectionCore::push(const ConnectionPtr& self, Outgoing outgoing) {
    queue_.push_back(std::move(outgoing));
    self->queued_ = queue_.size();
    // One write at a time: a second async_write on the stream could interleave two frames.
    if (!writing_) {
        write_next(self);
    }
}

void ConnectionCore::write_next(const ConnectionPtr& self) {
    writing_ = true;
    // A pong on its way no longer waits: the next ping gets a pong of its own.
    if (queue_.front().pong) {
        pong_waiting_ = false;
    }
    boost::asio::async_write(stream_, boost::asio::buffer(queue_.front().frame),
                             [this, self](const error_code& ec, std::size_t) { on_write(self, ec); });
}

void ConnectionCore::on_write(const ConnectionPtr& self, const error_code& ec) {
    // The front frame is out, or the stream is broken and so is every frame behind it.
    writing_ = false;
    std::deque<Outgoing> done;
    if (ec) {
        done.swap(queue_);
        pong_waiting_ = false;
    } else {
        done.push_back(std::move(queue_.front()));
        queue_.pop_front();
        if (!queue_.empty()) {
            write_next(self);
        }
    }
    self->queued_ = queue_.size();
    for (auto& outgoing : done) {
        if (outgoing.callback) {
            outgoing.callback(ec);
        }
    }
    if (queue_.empty() && close_answered_) {
        shut_down_when_written(self);
    }
}

} // namespace detail
} // namespace SimpleWeb
