/*
 * Builds and checks the client side of the websocket upgrade. `make_websocket_key` base64-encodes
 * 16 random bytes. `upgrade_request` writes the GET request with the standard fields and then the
 * caller's fields. `upgrade_reply_accepted` takes the reply as accepted only if it is a 101 whose
 * accept field equals the value `websocket_accept` derives from that same key. The text checks let
 * the caller refuse path, host or field text that would break the request's lines.
 */
#include "detail/Handshake.hpp"

#include <boost/asio/buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstring>
#include <stdexcept>

namespace SimpleWeb {
namespace detail {

namespace {

std::string base64(const unsigned char* data, std::size_t size) {
    // Four characters per three bytes, rounded up: the 16-byte nonce gives 24 characters, and a
    // 20-byte SHA-1 digest gives 28.
    std::string out(4 * ((size + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]), data, static_cast<int>(size));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

} // namespace

std::string make_websocket_key() {
    unsigned char nonce[16];
    if (RAND_bytes(nonce, sizeof nonce) != 1) {
        throw std::runtime_error("websocket: no random bytes for the handshake key");
    }
    return base64(nonce, sizeof nonce);
}

std::string websocket_accept(const std::string& key) {
    // The SHA-1 of the key joined to this fixed string, in base64, is what the server must send
    // back in Sec-WebSocket-Accept.
    const std::string input = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest);
    return base64(digest, sizeof digest);
}

bool is_safe_request_text(const std::string& text) {
    // The explicit length of 3 keeps the NUL in the set; a plain literal would end before it.
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

bool is_field_name(const std::string& name) {
    static const char* const token_symbols = "!#$%&'*+-.^_`|~";
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        const bool alnum = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
        // `strchr` with a NUL would find the string's terminator and pass, so NUL is refused apart
        // from that.
        if (!alnum && (u == 0 || std::strchr(token_symbols, c) == nullptr)) {
            return false;
        }
    }
    return true;
}

std::string upgrade_request(const std::string& path, const std::string& host, const std::string& key,
                            const CaseInsensitiveMultimap& extra_fields) {
    std::string request = "GET " + path + " HTTP/1.1\r\n";
    request += "Host: " + host + "\r\n";
    request += "Upgrade: websocket\r\n";
    request += "Connection: Upgrade\r\n";
    request += "Sec-WebSocket-Key: " + key + "\r\n";
    request += "Sec-WebSocket-Version: 13\r\n";
    for (const auto& field : extra_fields) {
        request += field.first + ": " + field.second + "\r\n";
    }
    request += "\r\n";
    return request;
}

bool upgrade_reply_accepted(const char* data, std::size_t size, const std::string& key) {
    namespace http = boost::beast::http;
    http::response_parser<http::empty_body> parser;
    // `size` is the header length found by `read_until`, blank line included, so the parser reads
    // exactly the header and no frame bytes after it.
    parser.header_limit(static_cast<std::uint32_t>(size));
    boost::system::error_code ec;
    parser.put(boost::asio::const_buffer(data, size), ec);
    if (ec || !parser.is_header_done()) {
        return false;
    }
    const auto& reply = parser.get();
    const auto accept = reply.find(http::field::sec_websocket_accept);
    return reply.result_int() == 101 && accept != reply.end() && accept->value() == websocket_accept(key);
}

} // namespace detail
} // namespace SimpleWeb
