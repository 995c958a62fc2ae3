#pragma once

#include "../CaseInsensitiveMultimap.hpp"

#include <cstddef>
#include <string>

namespace SimpleWeb {
namespace detail {

// Base64 of 16 random bytes. Throws std::runtime_error when no random bytes can be had.
std::string make_websocket_key();

// The Sec-WebSocket-Accept value RFC 6455 derives from a key: Base64 of the SHA-1 digest
// of the key followed by the protocol's GUID.
std::string websocket_accept(const std::string& key);

// False when a text would break out of its line of the upgrade request (CR, LF, NUL),
// or a field name is empty or holds a character other than an HTTP token character.
bool is_safe_request_text(const std::string& text);
bool is_field_name(const std::string& name);

// The upgrade request, each line ended by CR LF: request line, Host (without port),
// Upgrade, Connection, Sec-WebSocket-Key, Sec-WebSocket-Version, then the extra fields.
std::string upgrade_request(const std::string& path, const std::string& host, const std::string& key,
                            const CaseInsensitiveMultimap& extra_fields);

// True when the size bytes at data, the server's reply up to and with its empty line, are one
// complete HTTP response with status 101 whose Sec-WebSocket-Accept field answers the key.
bool upgrade_reply_accepted(const char* data, std::size_t size, const std::string& key);

} // namespace detail
} // namespace SimpleWeb
