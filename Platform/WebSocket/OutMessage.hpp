#pragma once

#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>

namespace SimpleWeb {

// The payload of one outgoing frame, written like any output stream.
class OutMessage : public std::ostream {
public:
    // The buffer is a member, so it exists only after the base; it is attached once it does.
    OutMessage() : std::ostream(nullptr) { rdbuf(&buffer_); }
    OutMessage(const OutMessage&) = delete;
    OutMessage& operator=(const OutMessage&) = delete;

    std::size_t size() const { return buffer_.str().size(); }
    std::string string() const { return buffer_.str(); }

private:
    std::stringbuf buffer_;
};

} // namespace SimpleWeb
