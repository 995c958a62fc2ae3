#pragma once
// The answer to a URL load, as a task carries it: for web addresses an HTTP response with the status
// code and the header fields.

#include "NSObject.h"
#include "NSURL.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

class NSURLResponse : public NSObject {
public:
    explicit NSURLResponse(std::optional<NSURL> url) : url_(std::move(url)) {}

    // Where the answer came from: after redirections, the last address.
    const std::optional<NSURL>& URL() const { return url_; }

private:
    std::optional<NSURL> url_;
};

class NSHTTPURLResponse : public NSURLResponse {
public:
    // headerFields: one value a name, repeated fields already joined with ", ".
    NSHTTPURLResponse(std::optional<NSURL> url, long statusCode,
                      std::map<std::string, std::string> headerFields)
        : NSURLResponse(std::move(url)), statusCode_(statusCode), headerFields_(std::move(headerFields)) {}

    long statusCode() const { return statusCode_; }
    const std::map<std::string, std::string>& allHeaderFields() const { return headerFields_; }
    // Names compare without regard to case.
    std::optional<std::string> valueForHTTPHeaderField(const std::string& field) const;

    // The standard reason phrase of a status code, for people.
    static std::string localizedStringForStatusCode(long statusCode);

private:
    long statusCode_;
    std::map<std::string, std::string> headerFields_;
};
