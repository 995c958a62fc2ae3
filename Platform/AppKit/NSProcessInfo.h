#pragma once
// The running process: its command line and its environment.

#include <map>
#include <string>
#include <vector>

class NSProcessInfo {
public:
    static NSProcessInfo& processInfo();

    // The command line as the process was started, program name first.
    const std::vector<std::string>& arguments() const { return arguments_; }
    std::map<std::string, std::string> environment() const;

private:
    NSProcessInfo();
    std::vector<std::string> arguments_;
};
