#include "detail/ConnectionCore.hpp"

#include <utility>

namespace SimpleWeb {
namespace detail {

namespace {

bool is_final(unsigned char first_byte) {
    return (first_byte & 0x80) != 0;
}

unsigned char opcode_of(unsigned char first_byte) {
    return first_byte & 0x0F;
}

} // namespace

void ConnectionCore::read_more(const ConnectionPtr& self) {
    stream_.async_read_some(
        boost::asio::buffer(read_chunk_),
        [this, self](const error_code& ec, std::size_t size) { on_read(self, ec, size); });
}

void ConnectionCore::on_read(const ConnectionPtr& self, const error_code& ec, std::size_t size) {
    // Bytes from the server: any failure here ends the connection and is reported.
    if (ec) {
        fail(self, ec);
        return;
    }
    arm_timer(self, settings_.config.timeout_idle);
    reader_.append(read_chunk_.data(), size);
    take_frames(self);
}

void ConnectionCore::take_frames(const ConnectionPtr& self) {
    // Every whole frame is handled in this one turn, so a burst of small frames does not
    // nest one call per frame.
    for (;;) {
        // Once stopped, frames are still read, and dropped, until the closing handshake ends.
        if (closing_) {
            return;
        }
        const std::uint64_t limit = settings_.config.max_message_size - (in_message_ ? message_.size() : 0);
        Frame frame;
        const auto result = reader_.next(frame, limit);
        if (result == FrameReader::Result::need_more) {
            read_more(self);
            return;
        }
        if (result == FrameReader::Result::too_big) {
            close_with(self, 1009, "message too big");
            return;
        }
        if (frame.masked) {
            // RFC 6455 5.1: a client must close the connection on a masked frame from the server.
            close_with(self, 1002, "message from server masked");
            return;
        }
        if (!on_frame(self, frame)) {
            return;
        }
    }
}

bool ConnectionCore::on_frame(const ConnectionPtr& self, Frame& frame) {
    const unsigned char opcode = opcode_of(frame.fin_rsv_opcode);
    if (opcode == opcode_close) {
        on_close_frame(self, frame.payload);
        return false;
    }
    if (opcode == opcode_ping) {
        queue_pong(self, frame.payload);
        if (!self->stopped() && settings_.callbacks.on_ping) {
            settings_.callbacks.on_ping(self);
        }
        return true;
    }
    if (opcode == opcode_pong) {
        if (!self->stopped() && settings_.callbacks.on_pong) {
            settings_.callbacks.on_pong(self);
        }
        return true;
    }
    // Any other opcode is data; continuation frames join the message that is open. Nobody takes
    // a message once the connection is stopped, so it is not gathered.
    if (self->stopped()) {
        return true;
    }
    if (!in_message_) {
        message_first_byte_ = frame.fin_rsv_opcode | 0x80;
        message_ = std::move(frame.payload);
        in_message_ = true;
    } else {
        message_ += frame.payload;
    }
    if (!is_final(frame.fin_rsv_opcode)) {
        return true;
    }
    in_message_ = false;
    auto message = std::make_shared<InMessage>(message_first_byte_, std::move(message_));
    message_.clear();
    if (!self->stopped() && settings_.callbacks.on_message) {
        settings_.callbacks.on_message(self, std::move(message));
    }
    return true;
}

void ConnectionCore::on_close_frame(const ConnectionPtr& self, const std::string& payload) {
    const int status = payload.size() >= 2 ? (static_cast<unsigned char>(payload[0]) << 8) |
                                                 static_cast<unsigned char>(payload[1])
                                           : 0;
    const std::string reason = payload.size() > 2 ? payload.substr(2) : std::string();
    if (close_sent_) {
        if (closing_handshake_) {
            on_close_answered(self, status, reason);
        } else {
            finish_close(self, status, reason);
        }
        return;
    }
    // The answer repeats the server's status and reason; to a close frame without a status it is
    // an empty close frame, since 0 is no status a close frame may carry.
    const std::string answer = payload.size() >= 2 ? close_payload(status, reason) : std::string();
    enqueue(
        self, encode_client_frame(0x80 | opcode_close, answer),
        [this, self, status, reason](const error_code&) { finish_close(self, status, reason); }, true);
}

void ConnectionCore::close_with(const ConnectionPtr& self, int status, const std::string& reason) {
    enqueue(
        self, encode_client_frame(0x80 | opcode_close, close_payload(status, reason)),
        [this, self, status, reason](const error_code&) { finish_close(self, status, reason); }, true);
}

void ConnectionCore::finish_close(const ConnectionPtr& self, int status, const std::string& reason) {
    if (closing_) {
        return;
    }
    close_socket();
    if (!self->stopped() && settings_.callbacks.on_close) {
        settings_.callbacks.on_close(self, status, reason);
    }
}

} // namespace detail
} // namespace SimpleWeb
