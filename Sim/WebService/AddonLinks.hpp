#pragma once

#include <memory>
#include <string>
#include <vector>

namespace websim {

class WebSocketSession;

// The add-on connections that are open, in the order they opened.
class AddonLinks {
public:
    void opened(const std::shared_ptr<WebSocketSession>& session);
    void ended(const WebSocketSession* session);

    // The connection that opened last, or nullptr when none is open.
    std::shared_ptr<WebSocketSession> last() const;
    // The connection with this client token that opened last, or nullptr.
    std::shared_ptr<WebSocketSession> last_with_token(const std::string& token) const;

private:
    std::vector<std::weak_ptr<WebSocketSession>> sessions_;
};

} // namespace websim
