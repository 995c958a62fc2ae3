/*
 * Keeps header fields under their lower-cased name along with the spelling first used, so lookups
 * ignore case while allHTTPHeaderFields gives names back as first written. description shows the
 * absolute URL, or "(null)" when the request has none.
 */
#include "NSURLRequest.h"

#include <algorithm>
#include <cctype>

namespace {

// Each byte is cast to unsigned char before std::tolower, so bytes above 127 are never passed as
// negative values, which tolower must not be given.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

void NSURLRequest::setValueForHTTPHeaderField(const std::string& value, const std::string& field) {
    auto& entry = headers_[lowerCase(field)];
    // Only the first spelling is kept: setting "Accept" and then "ACCEPT" leaves the name "Accept"
    // holding the second value.
    if (entry.first.empty()) {
        entry.first = field;
    }
    entry.second = value;
}

std::optional<std::string> NSURLRequest::valueForHTTPHeaderField(const std::string& field) const {
    const auto found = headers_.find(lowerCase(field));
    if (found == headers_.end()) {
        return std::nullopt;
    }
    return found->second.second;
}

std::map<std::string, std::string> NSURLRequest::allHTTPHeaderFields() const {
    std::map<std::string, std::string> fields;
    for (const auto& entry : headers_) {
        fields.emplace(entry.second.first, entry.second.second);
    }
    return fields;
}

std::string NSURLRequest::description() const {
    return "<NSURLRequest> { URL: " + (url_ ? url_->absoluteString() : std::string("(null)")) + " }";
}
