/*
 * Serves the /control/ requests a test uses to drive the newest add-on connection, and the log of
 * everything recorded. handle answers the log itself. Every other control request goes through
 * to_last_connection, which checks the name, the method and the optional close status, then sends
 * the matching message on the connection that opened last. Its outcome is then recorded with the
 * response's status code.
 */
#include "ControlApi.hpp"
#include "ServiceRequests.hpp"
#include "WebSocketSession.hpp"

namespace websim {

namespace http = boost::beast::http;

namespace {

const std::string text_plain = "text/plain; charset=utf-8";

// A close status: a decimal number from 0 to 65535.
bool parse_status(const std::string& text, int& status) {
    // At most five digits keeps std::stoi within int range. Example: "70000" passes the digit
    // check, but it fails the 65535 limit below.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    status = std::stoi(text);
    return status <= 65535;
}

} // namespace

bool ControlApi::handles(const Request& request) {
    // rfind starting at position 0 only tests whether the path begins with the prefix.
    return path_of(request).rfind("/control/", 0) == 0;
}

Response ControlApi::handle(const Request& request) {
    const std::string what = path_of(request).substr(std::string("/control/").size());
    if (what == "log") {
        if (request.method() != http::verb::get) {
            return make_response(request, http::status::method_not_allowed, text_plain, "GET only\n");
        }
        // Log reads are answered without being recorded themselves, so fetching the log does not
        // change it.
        return make_response(request, http::status::ok, "application/x-ndjson", state_.recorder.lines());
    }
    Response response = to_last_connection(request, what);
    state_.recorder.control(std::string(request.method_string()), std::string(request.target()),
                            static_cast<int>(response.result_int()));
    return response;
}

Response ControlApi::to_last_connection(const Request& request, const std::string& what) {
    // Checked in this order: an unknown name gives 404 before the method is looked at, then a
    // wrong method gives 405.
    if (what != "import" && what != "count" && what != "send" && what != "close" && what != "drop") {
        return make_response(request, http::status::not_found, text_plain, "no such control request\n");
    }
    if (request.method() != http::verb::post) {
        return make_response(request, http::status::method_not_allowed, text_plain, "POST only\n");
    }
    // Stays -1 when no status parameter is given, and that -1 is what send_close receives. A
    // parameter on requests other than close is ignored.
    int status = -1;
    const std::string target(request.target());
    const auto query_start = target.find('?');
    std::string status_text;
    // The status is checked before any connection is looked up, so a bad status gives 400 even
    // when nothing is connected. An empty "status=" also fails here.
    if (what == "close" && query_start != std::string::npos &&
        parameter(target.substr(query_start + 1), "status", status_text) &&
        !parse_status(status_text, status)) {
        return make_response(request, http::status::bad_request, text_plain, "status must be 0 to 65535\n");
    }
    const auto connection = state_.links.last();
    if (!connection) {
        return make_response(request, http::status::conflict, text_plain, "no add-on connection is open\n");
    }
    if (what == "import") {
        connection->send_text(import_request(request.body()));
    } else if (what == "count") {
        connection->send_text(count_request());
    } else if (what == "send") {
        connection->send_text(request.body());
    } else if (what == "close") {
        connection->send_close(status);
    } else {
        connection->drop();
    }
    return make_response(request, http::status::ok, text_plain, "done\n");
}

} // namespace websim
