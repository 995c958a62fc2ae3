// The web service's reply to the websocket upgrade request decides whether the link opens, so
// its reader sees outside input. Besides crashes this checks that no reply is accepted without
// status 101 and the accept value that answers the client's key.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "detail/Handshake.hpp"

namespace {

// The example key of RFC 6455 and the accept value it derives.
const std::string kKey = "dGhlIHNhbXBsZSBub25jZQ==";
const std::string kAccept = "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=";

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "upgrade reply: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The client reads up to and with the first empty line, and hands over that much.
    const std::size_t end = bytes.find("\r\n\r\n");
    if (end == std::string::npos) {
        return 0;
    }
    const std::string reply = bytes.substr(0, end + 4);
    if (!SimpleWeb::detail::upgrade_reply_accepted(reply.data(), reply.size(), kKey)) {
        return 0;
    }
    require(reply.compare(0, 5, "HTTP/") == 0, "accepted a reply that is no HTTP response");
    require(reply.find(" 101") != std::string::npos, "accepted a reply without status 101");
    require(reply.find(kAccept) != std::string::npos, "accepted a reply without the key's accept value");
    require(!SimpleWeb::detail::upgrade_reply_accepted(reply.data(), reply.size(), "x" + kKey),
            "accepted the same reply for another key");
    return 0;
}
