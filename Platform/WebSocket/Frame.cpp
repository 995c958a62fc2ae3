#include "detail/Frame.hpp"

#include <openssl/rand.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace SimpleWeb {
namespace detail {

namespace {

constexpr unsigned char mask_bit = 0x80;

// From this payload size on, a frame's payload is handed over instead of copied.
constexpr std::size_t handover_size = std::size_t{64} * 1024;

std::size_t saturating_add(std::size_t a, std::uint64_t b) {
    const std::size_t most = std::numeric_limits<std::size_t>::max();
    return b > most - a ? most : a + static_cast<std::size_t>(b);
}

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
    if (buffer_.size() + size > buffer_.capacity()) {
        // std::string's own growth, reserve() included, at least doubles; a fresh string takes the
        // capacity asked for.
        std::string grown;
        grown.reserve(grown_capacity(buffered() + size));
        grown.append(buffer_, offset_, std::string::npos);
        buffer_.swap(grown);
        offset_ = 0;
    }
    buffer_.append(data, size);
}

std::size_t FrameReader::grown_capacity(std::size_t needed) const {
    // Doubling keeps appends cheap. While a frame is awaited its end caps the doubling, so its last
    // step does not reserve up to twice the frame; an announced length alone never makes the buffer
    // grow ahead of the bytes that have come.
    std::size_t grown = std::max(needed, buffer_.capacity() * 2);
    if (awaited_frame_ > 0) {
        grown = std::min(grown, std::max(needed, awaited_frame_));
    }
    return grown;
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
        awaited_frame_ = saturating_add(header_size, length);
        return Result::need_more;
    }
    awaited_frame_ = 0;
    frame.fin_rsv_opcode = bytes[0];
    frame.masked = masked;
    unsigned char key[4] = {0, 0, 0, 0};
    if (masked) {
        std::copy(bytes + 2 + length_size, bytes + header_size, key);
    }
    take_payload(frame, offset_ + header_size, static_cast<std::size_t>(length));
    if (masked) {
        for (std::size_t i = 0; i < frame.payload.size(); ++i) {
            frame.payload[i] = static_cast<char>(frame.payload[i] ^ static_cast<char>(key[i % 4]));
        }
    }
    return Result::frame;
}

void FrameReader::take_payload(Frame& frame, std::size_t start, std::size_t length) {
    const std::size_t end = start + length;
    const std::size_t rest = buffer_.size() - end;
    if (length < handover_size || rest > length) {
        frame.payload.assign(buffer_, start, length);
        offset_ = end;
        return;
    }
    // A large payload takes the buffer itself instead of a copy of it. The bytes that followed the
    // frame, fewer than the payload's, move to a buffer of their own: the large one leaves with the
    // frame instead of staying reserved here.
    std::string after(buffer_, end, rest);
    frame.payload = std::move(buffer_);
    frame.payload.resize(end);
    frame.payload.erase(0, start);
    buffer_ = std::move(after);
    offset_ = 0;
}

} // namespace detail
} // namespace SimpleWeb
