#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace SimpleWeb {

// One complete incoming data message; the fragments of a fragmented one arrive joined.
class InMessage {
public:
    InMessage(unsigned char first_byte, std::string payload)
        : fin_rsv_opcode(first_byte), payload_(std::move(payload)) {}

    // First byte of the message's first frame with the final bit set: 129 for text, 130 for binary.
    const unsigned char fin_rsv_opcode;

    std::size_t size() const noexcept { return payload_.size(); }
    // The payload itself, valid as long as the message: a large message is not copied to be read.
    const std::string& string() const noexcept { return payload_; }

private:
    std::string payload_;
};

} // namespace SimpleWeb
