#include "detail/ConnectionCore.hpp"

#include <boost/asio/write.hpp>

#include <utility>

namespace SimpleWeb {
namespace detail {

void ConnectionCore::enqueue(const ConnectionPtr& self, std::string frame,
                             WssConnection::SendCallback callback, bool is_close) {
    if (is_close) {
        close_sent_ = true;
    }
    queue_.push_back(Outgoing{std::move(frame), std::move(callback)});
    // One write at a time: a second async_write on the stream could interleave two frames.
    if (!writing_) {
        write_next(self);
    }
}

void ConnectionCore::write_next(const ConnectionPtr& self) {
    writing_ = true;
    boost::asio::async_write(stream_, boost::asio::buffer(queue_.front().frame),
                             [this, self](const error_code& ec, std::size_t) { on_write(self, ec); });
}

void ConnectionCore::on_write(const ConnectionPtr& self, const error_code& ec) {
    // The front frame is out, or the stream is broken and so is every frame behind it.
    writing_ = false;
    std::deque<Outgoing> done;
    if (ec) {
        done.swap(queue_);
    } else {
        done.push_back(std::move(queue_.front()));
        queue_.pop_front();
        if (!queue_.empty()) {
            write_next(self);
        }
    }
    for (auto& outgoing : done) {
        if (outgoing.callback) {
            outgoing.callback(ec);
        }
    }
}

} // namespace detail
} // namespace SimpleWeb
