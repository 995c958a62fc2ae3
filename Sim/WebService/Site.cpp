/*
 * Routes the viewer's HTTP requests to the buildup page, the sample downloads and info pages, and
 * the page's import button. Serving the page opens a page session for the request's token. An
 * import goes from the posted session to the token stored in state_.pages, then to the link
 * state_.links.last_with_token gives for it, which is sent the sample as an import request.
 */
#include "Site.hpp"
#include "Page.hpp"
#include "SampleBuildups.hpp"
#include "ServiceRequests.hpp"
#include "WebSocketSession.hpp"

namespace websim {

namespace http = boost::beast::http;

namespace {

const std::string text_plain = "text/plain; charset=utf-8";
const std::string text_html = "text/html; charset=utf-8";
const std::string download_prefix = "/download/ExportRevitFile/";
const std::string info_prefix = "/info/";

} // namespace

Response Site::handle(const Request& request, const std::string* token) {
    const std::string path = path_of(request);
    const bool get = request.method() == http::verb::get;
    // Any other method on / falls through to the 404 at the end.
    if (path == "/" && get) {
        return make_response(request, http::status::ok, text_html,
                             buildup_page(state_.pages.open(token), sample_buildups()));
    }
    if (path == "/page/import" && request.method() == http::verb::post) {
        return import_from_page(request);
    }
    if (path.rfind(download_prefix, 0) == 0 && get) {
        const auto* sample = sample_by_file_name(path.substr(download_prefix.size()));
        if (sample) {
            auto response = make_response(request, http::status::ok, text_plain, sample->text);
            response.set(http::field::content_disposition,
                         "attachment; filename=\"" + sample->file_name + "\"");
            return response;
        }
    }
    if (path.rfind(info_prefix, 0) == 0 && get) {
        // The info path carries the name without its extension: /info/Innenwand looks up
        // Innenwand.txt.
        const auto* sample = sample_by_file_name(path.substr(info_prefix.size()) + ".txt");
        if (sample) {
            return make_response(request, http::status::ok, text_html, info_page(*sample));
        }
    }
    return make_response(request, http::status::not_found, text_plain, "not found\n");
}

Response Site::import_from_page(const Request& request) {
    std::string session;
    std::string index_text;
    std::string token;
    // The checks run in this order so that stoul only ever sees one to three digits and cannot
    // throw or overflow; with three samples, buildup=2 is the last one accepted and buildup=3
    // gives 400.
    if (!parameter(request.body(), "session", session) || !parameter(request.body(), "buildup", index_text) ||
        index_text.empty() || index_text.size() > 3 ||
        index_text.find_first_not_of("0123456789") != std::string::npos ||
        std::stoul(index_text) >= sample_buildups().size()) {
        return make_response(request, http::status::bad_request, text_plain,
                             "session and buildup expected\n");
    }
    if (!state_.pages.token_of(session, token)) {
        return make_response(request, http::status::conflict, text_plain, "this page has no client token\n");
    }
    // A null answer means no open add-on link has this token, and the page gets 409 instead of the
    // import.
    const auto connection = state_.links.last_with_token(token);
    if (!connection) {
        return make_response(request, http::status::conflict, text_plain, "ArchiCAD is not connected\n");
    }
    // send_text records the text and queues it, so "sent" means handed to the link, not yet
    // delivered.
    connection->send_text(import_request(sample_buildups()[std::stoul(index_text)].text));
    return make_response(request, http::status::ok, text_plain, "sent\n");
}

} // namespace websim
