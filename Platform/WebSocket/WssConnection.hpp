#pragma once

#include "OutMessage.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/system/error_code.hpp>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace SimpleWeb {

using error_code = boost::system::error_code;
using WSS = boost::asio::ssl::stream<boost::asio::ip::tcp::socket>;

template <class socket_type> class SocketClient;

namespace detail {
class ConnectionCore;
}

// One websocket connection of a client. Its handle may be kept and used from any thread;
// the socket itself lives only while the start() that made it runs.
class WssConnection : public std::enable_shared_from_this<WssConnection> {
public:
    using SendCallback = std::function<void(const error_code&)>;

    // Made by SocketClient<WSS>::start; the core is the library's own.
    explicit WssConnection(std::unique_ptr<detail::ConnectionCore> core);
    ~WssConnection();
    WssConnection(const WssConnection&) = delete;
    WssConnection& operator=(const WssConnection&) = delete;

    // Queues one masked frame holding the stream's text. Frames of one connection leave
    // whole and in the order of the calls, whichever threads make them. The callback runs
    // on the I/O thread when the frame is written or has failed; once a close frame has been
    // queued on this connection (by either side's close) the frame is dropped and the callback
    // gets shut_down; once the connection has ended it runs at once with not_connected.
    void send(const std::shared_ptr<OutMessage>& out_message, const SendCallback& callback = nullptr,
              unsigned char fin_rsv_opcode = 129);

    // Queues a close frame with the status (two bytes, network order) and the reason. On an open
    // connection this begins the closing handshake: once the server's close frame has come and the
    // frames before it are written, TLS is shut down and on_close reports the server's status. The
    // connection ends config.timeout_close after this call at the latest, as a timed_out error.
    void send_close(int status, const std::string& reason = std::string(),
                    const SendCallback& callback = nullptr);

    // Frames waiting to be written, the one being written included. The pongs the library sends
    // count as one at most: of several pings not answered yet only the latest is answered.
    std::size_t queued_frames() const noexcept { return queued_.load(); }

private:
    friend class SocketClient<WSS>;
    friend class detail::ConnectionCore;

    void begin();
    void request_stop();
    void end_after_loop();
    void retire();
    bool queue_frame(std::string frame, const SendCallback& callback, bool is_close);
    bool stopped() const noexcept { return stopped_.load(); }

    // Guards core_: it is replaced only after the I/O loop has ended, while any thread may queue.
    std::mutex mutex_;
    std::unique_ptr<detail::ConnectionCore> core_;
    // Set by stop(): from then on no callback of the user runs for this connection.
    std::atomic<bool> stopped_{false};
    // Written by the core on the I/O thread, read from any thread.
    std::atomic<std::size_t> queued_{0};
};

} // namespace SimpleWeb
