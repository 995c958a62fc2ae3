// The simulated web service's record of what it saw, one event a line.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace linktest {

struct ServiceEvent {
    std::uint64_t seq = 0;
    std::string event;  // "ws-open", "ws-in", "ws-out", "ws-close-sent", "ws-drop", "ws-end", "http", ...
    int id = -1;        // the websocket connection
    std::string text;   // ws-in, ws-out
    std::string target; // ws-open, http
    std::vector<std::pair<std::string, std::string>> headers; // ws-open: the upgrade request's fields
    bool hasToken = false;
    std::string token; // the X-QVXclient-Token the service saw; never printed
    int status = -1;   // ws-end, ws-close-sent
};

std::vector<ServiceEvent> parseServiceLog(const std::vector<std::string>& lines);

// The events of one kind (and of one connection, when id is not -1), in order.
std::vector<ServiceEvent> eventsOf(const std::vector<ServiceEvent>& log, const std::string& event,
                                   int id = -1);

// The texts that the add-on sent on one connection, without its "ping"s.
std::vector<std::string> textsFromAddOn(const std::vector<ServiceEvent>& log, int id);

} // namespace linktest
