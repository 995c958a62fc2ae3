// The add-on's side of the web-service protocol: the JSON messages it sends to the buildup page.
#ifndef KU_LINK_MESSAGES_H
#define KU_LINK_MESSAGES_H

#include <cstdint>

// The outcome of an import, as the page's result modal shows it.
enum messageType : std::int32_t { importSucceeded = 0, alreadyImported = 1 };

// Each sender writes one compact JSON text as one text message on `globalConnection`;
// with no connection opened since load the message is dropped.
void sendElementCount(std::int32_t count);
void sendErrorAddModal(const char* message);
void sendRemoveModal();
void sendAddModal(const char* name, messageType type);

#endif
