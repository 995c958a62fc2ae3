#pragma once

#include <string>

namespace SimpleWeb {
namespace detail {

struct ServiceAddress {
    std::string host;
    unsigned short port;
    std::string path;
};

// "host[:port][/path]": the host runs up to the first ':' before the path (or, without one, up to the first
// '/'); the port defaults to 443; the path runs from the first '/' on and defaults to "/".
// Throws std::invalid_argument for a port that is no number from 0 to 65535.
ServiceAddress parse_service_address(const std::string& server_port_path);

} // namespace detail
} // namespace SimpleWeb
