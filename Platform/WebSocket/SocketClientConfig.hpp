#pragma once

#include "CaseInsensitiveMultimap.hpp"

#include <cstddef>
#include <limits>

namespace SimpleWeb {

// Settings read by each start(); changing them later affects the next connection only.
struct SocketClientConfig {
    // Seconds from the start of a connection until its upgrade reply is accepted; 0 means no limit.
    long timeout_request = 0;
    // Seconds without an incoming frame on an open connection; 0 means no limit.
    long timeout_idle = 0;
    // Largest incoming message in bytes, fragments added up. A larger one is refused with close 1009.
    std::size_t max_message_size = std::numeric_limits<std::size_t>::max();
    // Seconds from send_close until the connection ends even when the server has not taken the
    // frames before the close frame or has not answered it; 0 means no limit.
    long timeout_close = 2;
    // Extra fields of the upgrade request, written after the standard ones.
    CaseInsensitiveMultimap header;
};

} // namespace SimpleWeb
