/*
 * Holds the in-memory log, which starts with a greeting, and the helper that appends to it and
 * announces the change.
 */
#include "OutputText.h"

std::string outputText = "Welcome.\n";

const std::string notifyKeyOutput = "output";

void logAnnouncement(const std::string& text, const std::shared_ptr<NSObject>& object) {
    outputText += text;
    NSNotificationCenter::defaultCenter().postNotificationName(notifyKeyOutput, object);
}
