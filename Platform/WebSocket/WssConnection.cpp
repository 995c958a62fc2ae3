#include "WssConnection.hpp"
#include "detail/ConnectionCore.hpp"

#include <boost/asio/error.hpp>

#include <utility>

namespace SimpleWeb {

WssConnection::WssConnection(std::unique_ptr<detail::ConnectionCore> core) : core_(std::move(core)) {}

WssConnection::~WssConnection() = default;

void WssConnection::send(const std::shared_ptr<OutMessage>& out_message, const SendCallback& callback,
                         unsigned char fin_rsv_opcode) {
    if (!queue_frame(detail::encode_client_frame(fin_rsv_opcode, out_message->string()), callback, false) &&
        callback) {
        callback(boost::asio::error::not_connected);
    }
}

void WssConnection::send_close(int status, const std::string& reason, const SendCallback& callback) {
    const std::string frame =
        detail::encode_client_frame(0x80 | detail::opcode_close, detail::close_payload(status, reason));
    if (!queue_frame(frame, callback, true) && callback) {
        callback(boost::asio::error::not_connected);
    }
}

bool WssConnection::queue_frame(std::string frame, const SendCallback& callback, bool is_close) {
    // The user's callback is skipped once stop() has been asked for; the core runs it only
    // while this connection owns the core, so `this` is alive then.
    SendCallback guarded;
    if (callback) {
        guarded = [this, callback](const error_code& ec) {
            if (!stopped()) {
                callback(ec);
            }
        };
    }
    auto self = shared_from_this();
    // Posting under the lock makes the order of the strand's queue the order of the calls.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!core_) {
        return false;
    }
    detail::ConnectionCore* core = core_.get();
    core->post([core, self, is_close, frame = std::move(frame), guarded = std::move(guarded)]() mutable {
        if (is_close) {
            core->begin_close(self, std::move(frame), std::move(guarded));
        } else {
            core->enqueue(self, std::move(frame), std::move(guarded), false);
        }
    });
    return true;
}

void WssConnection::begin() {
    std::lock_guard<std::mutex> lock(mutex_);
    detail::ConnectionCore* core = core_.get();
    auto self = shared_from_this();
    core->post([core, self] { core->begin(self); });
}

void WssConnection::request_stop() {
    const bool again = stopped_.exchange(true);
    std::lock_guard<std::mutex> lock(mutex_);
    if (core_) {
        // Behind the frames already queued, so that a close frame among them is seen.
        detail::ConnectionCore* core = core_.get();
        core->post([core, again] { core->stop(again); });
    }
}

void WssConnection::end_after_loop() {
    detail::ConnectionCore* core = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        core = core_.get();
    }
    // Unlocked, as the error callback may call stop(); only the thread of start(), which calls
    // this, retires the core, and it does so afterwards.
    if (core) {
        core->end_after_loop(shared_from_this());
    }
}

void WssConnection::retire() {
    std::unique_ptr<detail::ConnectionCore> core;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        core = std::move(core_);
    }
    // Destroying the core closes the socket, with no close frame.
}

} // namespace SimpleWeb
