#pragma once
// Bytes in memory, read from and written to file URLs.

#include "NSError.h"
#include "NSURL.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

enum NSDataWritingOptions : unsigned {
    NSDataWritingOptionsNone = 0,
    // Write into a temporary file beside the destination, then rename it over the destination:
    // readers see the old file or the new one, never a part.
    NSDataWritingAtomic = 1,
};

class NSData {
public:
    NSData() = default;
    explicit NSData(std::string bytes) : bytes_(std::move(bytes)) {}

    // The whole file behind a file URL; nullopt (and *error set when error is given) on failure.
    static std::optional<NSData> dataWithContentsOfURL(const NSURL& url, std::shared_ptr<NSError>* error);
    // Writes to a file URL; false (and *error set when given) on failure. Never creates folders.
    bool writeToURL(const NSURL& url, NSDataWritingOptions options, std::shared_ptr<NSError>* error) const;

    const std::string& bytes() const { return bytes_; }
    std::size_t length() const { return bytes_.size(); }

private:
    std::string bytes_;
};
