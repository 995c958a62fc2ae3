#pragma once

#include "HttpMessages.hpp"
#include "ServiceState.hpp"

namespace websim {

// The requests by which a test drives the service (all under /control/):
//   POST /control/import         body: a buildup text, sent as an import request
//   POST /control/count          a count request
//   POST /control/send           body: sent as it stands, as one text message
//   POST /control/close[?status=N]  a close frame with that status (none without the parameter)
//   POST /control/drop           the TCP socket closed, no close frame
//   GET  /control/log            everything recorded so far, one JSON object a line
// Each goes to the add-on connection that opened last; 409 when none is open.
class ControlApi {
public:
    explicit ControlApi(ServiceState& state) : state_(state) {}

    static bool handles(const Request& request);
    Response handle(const Request& request);

private:
    Response to_last_connection(const Request& request, const std::string& what);

    ServiceState& state_;
};

} // namespace websim
