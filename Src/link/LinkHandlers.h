// The network thread's work: opening the link and the four handlers that the client calls on it.
#ifndef KU_LINK_LINK_HANDLERS_H
#define KU_LINK_LINK_HANDLERS_H

#include <memory>
#include <string>

#include "client_wss.hpp"

// Entry of the network thread: presents the client token in the upgrade request and runs the
// client's I/O loop until it is stopped or the connection has ended.
void connectWebsocket();

// Each runs on the network thread and holds the connection only while it runs.
void onOpen(const std::shared_ptr<SimpleWeb::WssConnection>& connection);
void onMessage(const std::shared_ptr<SimpleWeb::WssConnection>& connection,
               const std::shared_ptr<SimpleWeb::InMessage>& message);
void onClose(const std::shared_ptr<SimpleWeb::WssConnection>& connection, int status,
             const std::string& reason);
void onError(const std::shared_ptr<SimpleWeb::WssConnection>& connection, const SimpleWeb::error_code& error);

#endif
