// The add-on's run-time state. It lives from load to unload and is shared by the shell, the
// import and the link; the threads that touch each value are listed beside it.
#ifndef KU_IMPORTER_GLOBALS_H
#define KU_IMPORTER_GLOBALS_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "ACAPinc.h"
#include "ImportQueue.h"
#include "SharedSlot.h"

class LinkClient;
namespace SimpleWeb {
class WssConnection;
}

// The websocket client of the link, built at load for the service address; none when its trust
// set-up failed, and the add-on then runs without a link. Run by the network thread, stopped by
// the main thread and by the network thread's error handler.
extern const std::unique_ptr<LinkClient> client;

// Property group of the current import (main thread only).
extern API_PropertyGroup globalPropGroup;

// The connection that opened last: written by the network thread, read by the senders (main
// thread), the ping thread and the palette's close. Empty until a connection opens; never cleared.
extern SharedSlot<SimpleWeb::WssConnection> globalConnection;

// The buildup text of the import command that runs now: written by the link before the command
// is posted, read by the import on the main thread.
extern SharedSlot<const std::string> currentElementData;
// The texts of import requests whose commands are posted and have not run: each import command
// moves the oldest into currentElementData before it imports.
extern ImportQueue importQueue;

// The client token. Guarded by `mu`, which guards nothing else.
extern std::shared_ptr<std::string> uuidStr;
extern std::mutex mu;

// Link state shared by the main, network, tick and ping threads.
extern std::atomic<bool> first;         // the link must be (re)started
extern std::atomic<bool> veryFirst;     // no client token kept yet (main thread)
extern std::atomic<bool> runPingThread; // an opened connection is kept and pinged
extern std::atomic<std::int32_t> timerCount;

#endif
