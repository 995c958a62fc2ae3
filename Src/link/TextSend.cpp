/*
 * Wraps the text in a fresh OutMessage stream and queues it as one final text frame on the given
 * connection.
 */
#include "TextSend.h"

#include "Globals.h"
#include "OutMessage.hpp"

namespace {
// Final fragment, text opcode.
constexpr unsigned char textFrame = 129;
} // namespace

void sendTextOn(const std::shared_ptr<SimpleWeb::WssConnection>& connection, const std::string& text) {
    auto stream = std::make_shared<SimpleWeb::OutMessage>();
    *stream << text;
    connection->send(stream, nullptr, textFrame);
}

void sendTextOnGlobalConnection(const std::string& text) {
    // The local copy keeps this connection alive through the send, even if globalConnection
    // changes meanwhile.
    const std::shared_ptr<SimpleWeb::WssConnection> connection = globalConnection.load();
    if (!connection) {
        return;
    }
    sendTextOn(connection, text);
}
