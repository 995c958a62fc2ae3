// What the simulated web service recorded, one JSON event a line, read into records.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ServiceEvent {
    std::uint64_t seq = 0;
    std::string event;  // "http", "ws-open", "ws-in", "ws-out", "ws-close-sent", "ws-drop", "ws-end", ...
    int id = -1;        // the websocket connection
    std::string text;   // ws-in, ws-out
    std::string method; // http, control
    std::string target; // http, ws-open, control
    std::vector<std::pair<std::string, std::string>> headers; // ws-open: the upgrade request's fields
    bool hasToken = false;
    std::string token;  // the X-QVXclient-Token field the service saw; compared, never printed
    int status = -1;    // ws-end, ws-close-sent: the close frame's status; -1 without one
    std::string reason; // ws-end: the close frame's reason
};

// The log's text, as the service serves or records it, cut into its lines; empty lines left out.
std::vector<std::string> serviceLogLines(const std::string& text);
// Lines that are no JSON object are left out.
std::vector<ServiceEvent> parseServiceLog(const std::vector<std::string>& lines);

// The events of one kind, of one connection when id is not -1, in order.
std::vector<ServiceEvent> eventsOf(const std::vector<ServiceEvent>& log, const std::string& event,
                                   int id = -1);

// The texts the add-on sent on one connection, its "ping"s left out: they come on a clock of their
// own and are no answer to anything.
std::vector<std::string> textsFromAddOn(const std::vector<ServiceEvent>& log, int id);

} // namespace testsupport
