/*
 * An error value with a domain, a code and a text for people. description joins the three into one
 * line.
 */
#pragma once
// An error as the platform reports it: a domain, a code and a text for people.

#include "NSObject.h"

#include <string>
#include <utility>

class NSError : public NSObject {
public:
    NSError(std::string domain, long code, std::string localizedDescription)
        : domain_(std::move(domain)), code_(code), localizedDescription_(std::move(localizedDescription)) {}
    const std::string& domain() const { return domain_; }
    long code() const { return code_; }
    const std::string& localizedDescription() const { return localizedDescription_; }
    std::string description() const override {
        // Domain "D", code 7 and text "t" give: Error Domain=D Code=7 "t".
        return "Error Domain=" + domain_ + " Code=" + std::to_string(code_) + " \"" + localizedDescription_ +
               "\"";
    }

private:
    std::string domain_;
    long code_;
    std::string localizedDescription_;
};

// Each domain string equals its own name; NSData reports errno codes under NSPOSIXErrorDomain.
inline constexpr const char* NSPOSIXErrorDomain = "NSPOSIXErrorDomain";
inline constexpr const char* NSURLErrorDomain = "NSURLErrorDomain";
