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
#include "SharedSlot.h"

// Property group of the current import (main thread only).
extern API_PropertyGroup globalPropGroup;

// The buildup text of the import command that runs now: written by the link before the command
// is posted, read by the import on the main thread.
extern SharedSlot<const std::string> currentElementData;

// The client token. Guarded by `mu`, which guards nothing else.
extern std::shared_ptr<std::string> uuidStr;
extern std::mutex mu;

// Link state shared by the main, network, tick and ping threads.
extern std::atomic<bool> first;         // the link must be (re)started
extern std::atomic<bool> veryFirst;     // no client token kept yet (main thread)
extern std::atomic<bool> runPingThread; // an opened connection is kept and pinged
extern std::atomic<std::int32_t> timerCount;

#endif
