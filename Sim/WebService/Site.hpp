#pragma once

#include "HttpMessages.hpp"
#include "ServiceState.hpp"

#include <string>

namespace websim {

// What the viewer asks of the service:
//   GET  /                 the buildup page (any query)
//   POST /page/import      body "session=S&buildup=N": the page's import button; the sample is
//                          sent as an import request to the add-on connection of the page's token
//   GET  /download/ExportRevitFile/NAME.txt   a sample's buildup text
//   GET  /info/NAME        a sample's product page
class Site {
public:
    explicit Site(ServiceState& state) : state_(state) {}

    // token: the request's client token header, nullptr when it has none.
    Response handle(const Request& request, const std::string* token);

private:
    Response import_from_page(const Request& request);

    ServiceState& state_;
};

} // namespace websim
