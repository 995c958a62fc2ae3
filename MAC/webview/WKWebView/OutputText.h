#pragma once
// The viewer's log. It lives in memory only, for as long as the process: nothing shows it or writes
// it out. Touched on the main thread only.

#include <Cocoa.h>

#include <memory>
#include <string>

extern std::string outputText;

// The name of the notification that announces a new log line.
extern const std::string notifyKeyOutput;

// Appends the text to the log, then posts the "output" notification with the object as sender.
void logAnnouncement(const std::string& text, const std::shared_ptr<NSObject>& object);
