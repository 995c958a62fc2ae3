#pragma once
// A text as an object, for the places that take "any object" and are handed a text.

#include "NSObject.h"

#include <string>
#include <utility>

class NSString : public NSObject {
public:
    explicit NSString(std::string value) : value_(std::move(value)) {}
    const std::string& string() const { return value_; }
    std::string description() const override { return value_; }

private:
    std::string value_;
};
