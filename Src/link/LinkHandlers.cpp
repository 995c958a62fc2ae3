#include "LinkHandlers.h"

#include <mutex>

#include "Globals.h"
#include "LinkClient.h"
#include "LinkLog.h"
#include "LinkThreads.h"
#include "RequestDispatch.h"
#include "TextSend.h"
#include "TickAndPing.h"

namespace {
const char* const tokenField = "X-QVXclient-Token";
} // namespace

void connectWebsocket() {
    {
        std::lock_guard<std::mutex> lock(mu);
        // Replaced, not added: a reconnection presents the token once, like the first connection.
        client->config.header.erase(tokenField);
        client->config.header.emplace(tokenField, *uuidStr);
    }
    client->on_open = onOpen;
    client->on_message = onMessage;
    client->on_close = onClose;
    client->on_error = onError;
    client->start();
}

void onOpen(const std::shared_ptr<SimpleWeb::WssConnection>& connection) {
    linkOut("Client: Opened connection");
    linkOut("Client: Sending message: \"Hello2\"");
    sendTextOn(connection, "Hello2");
    globalConnection.store(connection);
    keepLinkOnFirstOpen();
}

void onMessage(const std::shared_ptr<SimpleWeb::WssConnection>& connection,
               const std::shared_ptr<SimpleWeb::InMessage>& message) {
    // A request that comes while the palette's close ends the link would be answered on a link
    // that takes no more answers.
    if (isLetGo(connection)) {
        return;
    }
    // The message's own text, not a copy: it may be of any size and the message outlives this call.
    const std::string& text = message->string();
    linkOutQuoted("Client: Message received: ", text);
    if (text == "pong") {
        return;
    }
    parseJson(text.c_str());
}

void onClose(const std::shared_ptr<SimpleWeb::WssConnection>& connection, int status,
             const std::string& /*reason*/) {
    // The end of a link that the palette's close ended is no news: the service did not end it.
    if (isLetGo(connection)) {
        return;
    }
    linkOut("Client: Closed connection with status code " + std::to_string(status));
}

void onError(const std::shared_ptr<SimpleWeb::WssConnection>& connection,
             const SimpleWeb::error_code& error) {
    if (isLetGo(connection)) {
        return;
    }
    linkOut(std::string("Client: Error: ") + error.category().name() + ":" + std::to_string(error.value()) +
            ", error message: " + error.message());
    // Only an error on an open link reconnects; one before the open is only logged.
    if (!takeKeptLink()) {
        return;
    }
    wakeTickAndPing();
    client->stop();
    reconnectAfterPause();
}
