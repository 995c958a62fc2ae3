// The link's threads: one network thread at a time, the tick thread and the ping thread. They are
// tracked rather than left to run on their own, so that FreeData can stop them and wait for them
// before the host unloads the add-on.
#ifndef KU_LINK_LINK_THREADS_H
#define KU_LINK_LINK_THREADS_H

#include <memory>

namespace SimpleWeb {
class WssConnection;
}

// Starts a network thread (connectWebsocket) unless one is connecting, open or waiting to
// reconnect; answers whether it started one. Without a client (its trust set-up failed at load)
// it writes that failure to the debug output once and starts nothing.
bool startNetworkThread();

// Stops `client` (the palette's close): with the close frame queued just before, the connection
// first delivers what it was handed and finishes its closing handshake, within the client's close
// time-out. The next network thread may be started at once: it begins its loop once the stopped one
// has left its own.
void stopClient();

// Starts the tick thread (Initialize).
void startTickThread();

// Starts a ping thread.
void startPingThread();

// The open handler's start of the kept link: on the first open since the link was armed, sets
// `runPingThread`, puts `timerCount` to 0, starts a ping thread and clears `first`. Done in one
// step against takeKeptLink and stopLinkThreads, and not at all once stopLinkThreads has begun, so
// that the two flags never end up both cleared and no ping thread outlives FreeData.
void keepLinkOnFirstOpen();

// The palette's close and the error handler of an open link: clears `runPingThread` and sets
// `first` in one step; false when no link was kept (then nothing changes).
bool takeKeptLink();

// The palette's close: takes the kept link as takeKeptLink does and, in the same step, lets go of
// its connection (globalConnection), stored in `connection`: from then on the handlers do nothing
// for it, so that its closing handshake neither writes an end line nor hands on a request. False
// when no link was kept (then nothing changes).
bool letGoOfKeptLink(std::shared_ptr<SimpleWeb::WssConnection>& connection);

// Whether the palette's close has let go of this connection.
bool isLetGo(const std::shared_ptr<SimpleWeb::WssConnection>& connection);

// On the network thread, in the error handler of an open link: waits 5 seconds, then hands the
// link to a new network thread; nothing is started when stopLinkThreads runs meanwhile.
void reconnectAfterPause();

// FreeData, on the main thread: stops `client`, sets `first`, clears `runPingThread`, sets
// `timerCount` to 50, cancels a waiting reconnection, and returns once every thread of the link
// has ended. Threads may be started again afterwards.
void stopLinkThreads();

#endif
