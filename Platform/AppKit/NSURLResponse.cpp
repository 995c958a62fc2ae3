/*
 * Looks up response headers by a case-insensitive scan and gives HTTP reason phrases from libsoup.
 */
#include "NSURLResponse.h"

#include <libsoup/soup.h>

std::optional<std::string> NSHTTPURLResponse::valueForHTTPHeaderField(const std::string& field) const {
    for (const auto& entry : headerFields_) {
        if (g_ascii_strcasecmp(entry.first.c_str(), field.c_str()) == 0) {
            return entry.second;
        }
    }
    return std::nullopt;
}

std::string NSHTTPURLResponse::localizedStringForStatusCode(long statusCode) {
    // A negative code would wrap around when cast to guint, so it is asked for as code 0 instead.
    if (statusCode < 0) {
        return soup_status_get_phrase(0);
    }
    return soup_status_get_phrase(static_cast<guint>(statusCode));
}
