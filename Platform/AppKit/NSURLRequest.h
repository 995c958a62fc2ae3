#pragma once
// A URL load request: the URL, how caches may answer it, its time-out and its header fields.
// A value, like Foundation's URLRequest.

#include "NSURL.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

enum NSURLRequestCachePolicy : unsigned {
    NSURLRequestUseProtocolCachePolicy = 0,
    NSURLRequestReloadIgnoringLocalCacheData = 1,
    NSURLRequestReturnCacheDataElseLoad = 2,
    NSURLRequestReturnCacheDataDontLoad = 3,
    NSURLRequestReloadIgnoringLocalAndRemoteCacheData = 4,
    NSURLRequestReloadRevalidatingCacheData = 5,
};

using NSTimeInterval = double;
inline constexpr NSTimeInterval NSURLRequestDefaultTimeoutInterval = 60.0;

class NSURLRequest {
public:
    explicit NSURLRequest(std::optional<NSURL> url,
                          NSURLRequestCachePolicy cachePolicy = NSURLRequestUseProtocolCachePolicy,
                          NSTimeInterval timeoutInterval = NSURLRequestDefaultTimeoutInterval)
        : url_(std::move(url)), cachePolicy_(cachePolicy), timeoutInterval_(timeoutInterval) {}

    const std::optional<NSURL>& URL() const { return url_; }
    NSURLRequestCachePolicy cachePolicy() const { return cachePolicy_; }
    NSTimeInterval timeoutInterval() const { return timeoutInterval_; }

    // Header names compare without regard to case; setting a name again replaces its value.
    void setValueForHTTPHeaderField(const std::string& value, const std::string& field);
    std::optional<std::string> valueForHTTPHeaderField(const std::string& field) const;
    // The fields in the letter case they were first set with.
    std::map<std::string, std::string> allHTTPHeaderFields() const;

    std::string description() const;

private:
    std::optional<NSURL> url_;
    NSURLRequestCachePolicy cachePolicy_;
    NSTimeInterval timeoutInterval_;
    // Key: lower-case name; value: (name as set, value).
    std::map<std::string, std::pair<std::string, std::string>> headers_;
};
