/*
 * Sets or removes an environment variable for one scope and, on destruction, puts back its earlier
 * value or its absence.
 */
#pragma once
// An environment variable set (or removed) for one scope, then put back as it was.

#include <cstdlib>
#include <optional>
#include <string>

class ScopedVariable {
public:
    ScopedVariable(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        // An unset variable leaves saved_ empty, so the destructor removes the variable instead of
        // setting it to an empty value.
        if (const char* old = std::getenv(name_.c_str())) {
            saved_ = old;
        }
        if (value) {
            ::setenv(name_.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() {
        if (saved_) {
            ::setenv(name_.c_str(), saved_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    // Empty when the variable did not exist; a variable that existed with an empty value is kept
    // as an empty string.
    std::optional<std::string> saved_;
};
