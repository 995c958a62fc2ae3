/*
 * Shared HTTP helpers: building a response that mirrors the request's version and keep-alive,
 * splitting the path off the target, and finding a percent-decoded parameter in a query or form
 * body.
 */
#include "HttpMessages.hpp"

#include <cctype>

namespace websim {

namespace http = boost::beast::http;

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Returns -1 for any character that is not a hex digit, so the caller can reject malformed
    // escapes.
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::string percent_decoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Form encoding: '+' stands for a space.
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
                   hex_value(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace

Response make_response(const Request& request, http::status status, const std::string& content_type,
                       std::string body) {
    Response response{status, request.version()};
    response.set(http::field::server, "web-service-sim");
    response.set(http::field::content_type, content_type);
    response.set(http::field::cache_control, "no-store");
    response.keep_alive(request.keep_alive());
    response.body() = std::move(body);
    // Sets Content-Length from the body.
    response.prepare_payload();
    return response;
}

std::string path_of(const Request& request) {
    const std::string target(request.target());
    // When there is no '?', find returns npos and substr keeps the whole target.
    return target.substr(0, target.find('?'));
}

bool parameter(const std::string& query, const std::string& name, std::string& value) {
    std::size_t start = 0;
    // The <= lets a final empty pair after a trailing '&' be checked too. Example: with
    // "a=1&b=x%20y" and name "b", the second pair matches and gives "x y".
    while (start <= query.size()) {
        const auto end = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, end - start);
        const auto equals = pair.find('=');
        // Names are decoded before comparing, and the first matching pair wins. A pair without '='
        // matches by its whole text and yields an empty value.
        if (percent_decoded(pair.substr(0, equals)) == name) {
            value = equals == std::string::npos ? std::string() : percent_decoded(pair.substr(equals + 1));
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace websim
