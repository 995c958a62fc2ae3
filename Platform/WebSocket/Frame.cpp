#include "detail/Frame.hpp"

#include <openssl/rand.h>

#include <stdexcept>

namespace SimpleWeb {
namespace detail {

namespace {

constexpr unsigned char mask_bit = 0x80;

void append_length(std::string& out, std::uint64_t length) {
    if (length < 126) {
        out.push_back(static_cast<char>(mask_bit | length));
    } else if (length <= 0xFFFF) {
        out.push_back(static_cast<char>(mask_bit | 126));
        out.push_back(static_cast<char>((length >> 8) & 0xFF));
        out.push_back(static_cast<char>(length & 0xFF));
    } else {
        out.push_back(static_cast<char>(mask_bit | 127));
        for (int shift = 56; shift >= 0; shift -= 8) {
            out.push_back(static_cast<char>((length >> shift) & 0xFF));
        }
    }
}

} // namespace

std::string encode_client_frame(unsigned char fin_rsv_opcode, const std::string& payload) {
    // RFC 6455 asks for masking keys the server cannot predict.
    unsigned char key[4];
    if (RAND_bytes(key, sizeof key) != 1) {
        throw std::runtime_error("websocket: no random bytes for the masking key");
    }
    std::string frame;
    frame.reserve(payload.size() + 14);
    frame.push_back(static_cast<char>(fin_rsv_opcode));
    append_length(frame, payload.size());
    frame.append(reinterpret_cast<const char*>(key), sizeof key);
    for (std::size_t i = 0; i < payload.size(); ++i) {
        frame.push_back(static_cast<char>(payload[i] ^ static_cast<char>(key[i % 4])));
    }
    return frame;
}

std::string close_payload(int status, const std::string& reason) {
    std::string payload;
    payload.push_back(static_cast<char>((status >> 8) & 0xFF));
    payload.push_back(static_cast<char>(status & 0xFF));
    payload += reason;
    return payload;
}

void FrameReader::append(const char* data, std::size_t size) {
    // Bytes already taken are dropped once they make up half the buffer, so a long-lived
    // connection does not keep every frame it ever read.
    if (offset_ > 0 && offset_ * 2 >= buffer_.size()) {
        buffer_.erase(0, offset_);
        offset_ = 0;
    }
    buffer_.append(data, size);
}

FrameReader::Result FrameReader::next(Frame& frame, std::uint64_t max_payload) {
    const std::size_t available = buffered();
    if (available < 2) {
        return Result::need_more;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer_.data() + offset_);
    const bool masked = (bytes[1] & mask_bit) != 0;
    const unsigned char length_code = bytes[1] & 0x7F;
    const std::size_t length_size = length_code == 127 ? 8 : length_code == 126 ? 2 : 0;
    const std::size_t header_size = 2 + length_size + (masked ? 4 : 0);
    if (available < header_size) {
        return Result::need_more;
    }
    std::uint64_t length = length_code;
    if (length_size > 0) {
        length = 0;
        for (std::size_t i = 0; i < length_size; ++i) {
            length = (length << 8) | bytes[2 + i];
        }
    }
    if (length > max_payload) {
        return Result::too_big;
    }
    if (available - header_size < length) {
        return Result::need_more;
    }
    frame.fin_rsv_opcode = bytes[0];
    frame.masked = masked;
    frame.payload.assign(buffer_, offset_ + header_size, static_cast<std::size_t>(length));
    if (masked) {
        const unsigned char* key = bytes + 2 + length_size;
        for (std::size_t i = 0; i < frame.payload.size(); ++i) {
            frame.payload[i] = static_cast<char>(frame.payload[i] ^ static_cast<char>(key[i % 4]));
        }
    }
    offset_ += header_size + static_cast<std::size_t>(length);
    return Result::frame;
}

} // namespace detail
} // namespace SimpleWeb
