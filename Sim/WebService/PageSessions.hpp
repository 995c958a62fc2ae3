#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>

namespace websim {

// Each page served gets a session identifier, which its import buttons send back, so that
// the service finds the client token of the page without the page ever holding the token.
class PageSessions {
public:
    // token: the page request's client token, nullptr when it had none.
    std::string open(const std::string* token);
    // The token of the session; false when the session is unknown or its page had no token.
    bool token_of(const std::string& session, std::string& token) const;

private:
    std::map<std::string, std::string> tokens_;
    std::deque<std::string> order_;
};

} // namespace websim
