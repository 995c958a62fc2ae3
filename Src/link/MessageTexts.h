// The compact JSON texts of the messages that the add-on sends to the buildup page.
#ifndef KU_LINK_MESSAGE_TEXTS_H
#define KU_LINK_MESSAGE_TEXTS_H

#include <cstdint>
#include <string>

#include "Messages.h"

// Caller texts are taken up to their terminating NUL and copied byte for byte, escapes aside.
std::string elementCountText(std::int32_t count);
std::string errorAddModalText(const char* message);
std::string removeModalText();
// A type other than the two known outcomes leaves out "modalId", "titleId" and "messageId".
std::string addModalText(const char* name, messageType type);

#endif
