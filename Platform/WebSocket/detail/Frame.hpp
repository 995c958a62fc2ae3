#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace SimpleWeb {
namespace detail {

enum Opcode : unsigned char {
    opcode_continuation = 0x0,
    opcode_text = 0x1,
    opcode_binary = 0x2,
    opcode_close = 0x8,
    opcode_ping = 0x9,
    opcode_pong = 0xA,
};

struct Frame {
    unsigned char fin_rsv_opcode = 0;
    bool masked = false;
    std::string payload; // unmasked
};

// A whole frame as a client sends it: header, a fresh random masking key, masked payload.
// Throws std::runtime_error when no random bytes can be had.
std::string encode_client_frame(unsigned char fin_rsv_opcode, const std::string& payload);

// Payload of a close frame: the status in network order, then the reason.
std::string close_payload(int status, const std::string& reason);

// Cuts frames out of the bytes a peer sent, whatever pieces they arrive in. Memory follows what
// has arrived, not what a header announces, and a large frame's bytes are handed over, not copied,
// so that after it the reader holds no more than the bytes that followed it.
class FrameReader {
public:
    enum class Result { need_more, frame, too_big };

    void append(const char* data, std::size_t size);

    // Takes the next whole frame out of the buffer. A frame whose declared payload length
    // exceeds max_payload is refused as soon as its header is in, before its payload is read.
    Result next(Frame& frame, std::uint64_t max_payload);

    std::size_t buffered() const noexcept { return buffer_.size() - offset_; }
    std::size_t capacity() const noexcept { return buffer_.capacity(); }

private:
    // The capacity for `needed` bytes from offset_ on.
    std::size_t grown_capacity(std::size_t needed) const;
    void take_payload(Frame& frame, std::size_t start, std::size_t length);

    std::string buffer_;
    std::size_t offset_ = 0;
    // Size, header included, of the frame at offset_ whose header is in and whose payload is not
    // yet; 0 when none.
    std::size_t awaited_frame_ = 0;
};

} // namespace detail
} // namespace SimpleWeb
