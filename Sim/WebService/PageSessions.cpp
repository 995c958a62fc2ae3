/*
 * Hands out a random session identifier for each served page and remembers the client token it
 * came with, so a later import can look the token up by session. Sessions are kept in opening
 * order, and once there are more than max_sessions the oldest is dropped.
 */
#include "PageSessions.hpp"

#include <openssl/rand.h>

#include <stdexcept>

namespace websim {

namespace {

// The oldest sessions are forgotten beyond this many, which no test comes near.
constexpr std::size_t max_sessions = 1000;

// Sixteen random bytes become 32 lowercase hex digits, high nibble first; if the random source
// fails, std::runtime_error is thrown and no session is opened.
std::string random_identifier() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        throw std::runtime_error("no random bytes for a page session");
    }
    static const char digits[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id.push_back(digits[b >> 4]);
        id.push_back(digits[b & 0x0F]);
    }
    return id;
}

} // namespace

std::string PageSessions::open(const std::string* token) {
    std::string session = random_identifier();
    if (token) {
        tokens_[session] = *token;
    }
    order_.push_back(session);
    // A session without a token is still counted in order_, so it pushes older ones out too;
    // erasing a front session that had no token leaves tokens_ unchanged.
    if (order_.size() > max_sessions) {
        tokens_.erase(order_.front());
        order_.pop_front();
    }
    return session;
}

bool PageSessions::token_of(const std::string& session, std::string& token) const {
    const auto found = tokens_.find(session);
    if (found == tokens_.end()) {
        return false;
    }
    token = found->second;
    return true;
}

} // namespace websim
