/*
 * Splits text of the form host, optional :port, optional /path into its parts, with port 443 and
 * path "/" by default. Only the text before the first '/' is searched for a ':'. For example,
 * "srv:8443/ws?t=1:2" gives host "srv", port 8443 and path "/ws?t=1:2".
 */
#include "detail/ServiceAddress.hpp"

#include <limits>
#include <stdexcept>

namespace SimpleWeb {
namespace detail {

namespace {

unsigned short parse_port(const std::string& text) {
    const bool digits_only =
        !text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text.size() <= 5;
    if (!digits_only) {
        throw std::invalid_argument("websocket address: port is not a number: " + text);
    }
    const unsigned long value = std::stoul(text);
    // A larger number would silently wrap to some other port.
    if (value > std::numeric_limits<unsigned short>::max()) {
        throw std::invalid_argument("websocket address: port out of range: " + text);
    }
    return static_cast<unsigned short>(value);
}

} // namespace

ServiceAddress parse_service_address(const std::string& server_port_path) {
    const auto path_start = server_port_path.find('/');
    // A ':' inside the path (a query value) is no port separator.
    auto host_end = server_port_path.substr(0, path_start).find(':');
    ServiceAddress address{std::string(), 443, "/"};
    if (host_end == std::string::npos) {
        // Without a ':', the host runs up to the path, or to the end when `path_start` is npos.
        host_end = path_start;
    } else if (path_start == std::string::npos) {
        address.port = parse_port(server_port_path.substr(host_end + 1));
    } else {
        // For "srv:8443/ws", `host_end` is 3 and `path_start` is 8, so the port text is the 4
        // characters "8443"; "srv:/ws" gives empty text, which `parse_port` refuses.
        address.port = parse_port(server_port_path.substr(host_end + 1, path_start - (host_end + 1)));
    }
    if (path_start != std::string::npos) {
        address.path = server_port_path.substr(path_start);
    }
    address.host = server_port_path.substr(0, host_end);
    return address;
}

} // namespace detail
} // namespace SimpleWeb
