/*
 * Each sender pairs the matching MessageTexts builder with sendTextOnGlobalConnection; the text is
 * built even when no connection exists and is then dropped.
 */
#include "Messages.h"

#include "MessageTexts.h"
#include "TextSend.h"

void sendElementCount(std::int32_t count) {
    sendTextOnGlobalConnection(elementCountText(count));
}

void sendErrorAddModal(const char* message) {
    sendTextOnGlobalConnection(errorAddModalText(message));
}

void sendRemoveModal() {
    sendTextOnGlobalConnection(removeModalText());
}

void sendAddModal(const char* name, messageType type) {
    sendTextOnGlobalConnection(addModalText(name, type));
}
