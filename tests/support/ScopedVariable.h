// An environment variable set (or removed) for one scope, then put back as it was: set to its
// earlier value, or removed when it had none.
#pragma once

#include <optional>
#include <string>

namespace testsupport {

class ScopedVariable {
public:
    // Without a value the variable is removed for the scope.
    ScopedVariable(std::string name, const std::optional<std::string>& value);
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable();

private:
    std::string name_;
    std::optional<std::string> saved_;
};

} // namespace testsupport
