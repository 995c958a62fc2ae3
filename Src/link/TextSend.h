// One text message on a connection of the link.
#ifndef KU_LINK_TEXT_SEND_H
#define KU_LINK_TEXT_SEND_H

#include <memory>
#include <string>

#include "WssConnection.hpp"

// Queues the text as one text frame, without completion callback: the add-on learns nothing of
// its fate, and a connection that has ended drops it.
void sendTextOn(const std::shared_ptr<SimpleWeb::WssConnection>& connection, const std::string& text);

// The same on `globalConnection`; dropped while no connection has opened since load.
void sendTextOnGlobalConnection(const std::string& text);

#endif
