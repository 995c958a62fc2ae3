/*
 * Keeps a weak list of open add-on websocket sessions in the order they opened, so the service can
 * pick the newest one, optionally matching a client token. Holding weak pointers means the list
 * never keeps a session alive. Expired entries are skipped when searching and removed whenever a
 * session reports that it ended.
 */
#include "AddonLinks.hpp"
#include "WebSocketSession.hpp"

#include <algorithm>

namespace websim {

void AddonLinks::opened(const std::shared_ptr<WebSocketSession>& session) {
    sessions_.push_back(session);
}

// Removes the ended session together with any entries whose sessions are already gone, so the list
// does not grow with dead links.
void AddonLinks::ended(const WebSocketSession* session) {
    sessions_.erase(std::remove_if(sessions_.begin(), sessions_.end(),
                                   [session](const std::weak_ptr<WebSocketSession>& entry) {
                                       const auto alive = entry.lock();
                                       return !alive || alive.get() == session;
                                   }),
                    sessions_.end());
}

std::shared_ptr<WebSocketSession> AddonLinks::last() const {
    // Walks from the newest entry backwards and skips expired ones, so a closed but not yet
    // removed session is never returned.
    for (auto it = sessions_.rbegin(); it != sessions_.rend(); ++it) {
        if (auto session = it->lock()) {
            return session;
        }
    }
    return nullptr;
}

std::shared_ptr<WebSocketSession> AddonLinks::last_with_token(const std::string& token) const {
    for (auto it = sessions_.rbegin(); it != sessions_.rend(); ++it) {
        auto session = it->lock();
        // Sessions without a token never match, even when the token asked for is empty.
        if (session && session->has_token() && session->token() == token) {
            return session;
        }
    }
    return nullptr;
}

} // namespace websim
