#pragma once

#include "../InMessage.hpp"
#include "../SocketClientConfig.hpp"
#include "../WssConnection.hpp"
#include "Frame.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/streambuf.hpp>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace SimpleWeb {
namespace detail {

using ConnectionPtr = std::shared_ptr<WssConnection>;

struct Callbacks {
    std::function<void(ConnectionPtr)> on_open;
    std::function<void(ConnectionPtr, std::shared_ptr<InMessage>)> on_message;
    std::function<void(ConnectionPtr, int, const std::string&)> on_close;
    std::function<void(ConnectionPtr, const error_code&)> on_error;
    std::function<void(ConnectionPtr)> on_ping;
    std::function<void(ConnectionPtr)> on_pong;
};

struct ConnectionSettings {
    std::string host;
    unsigned short port;
    std::string path;
    SocketClientConfig config;
    Callbacks callbacks;
};

// The state and the asynchronous steps of one connection. Everything here runs on the
// connection's strand, inside the I/O loop of the start() that made it; each step takes the
// connection's handle so that the connection outlives its pending operations.
class ConnectionCore {
public:
    ConnectionCore(std::shared_ptr<boost::asio::io_context> io, boost::asio::ssl::context& context,
                   ConnectionSettings settings);
    ConnectionCore(const ConnectionCore&) = delete;
    ConnectionCore& operator=(const ConnectionCore&) = delete;

    // Runs f on the strand, after everything queued there before.
    void post(std::function<void()> f);
    void stop_loop();
    // The user's stop(), behind everything queued before it: a closing handshake under way is
    // finished first, unless this is the connection's second stop (CloseHandshake.cpp).
    void stop(bool again);
    // On the thread of start(), once its loop has returned: a connection that has not ended by
    // then ends here, reported like any other failure (operation_aborted), unless it was stopped.
    void end_after_loop(const ConnectionPtr& self);

    // Connection steps (ConnectSteps.cpp).
    void begin(const ConnectionPtr& self);

    // Write queue (WriteQueue.cpp). Once a close frame is queued, later frames are dropped and
    // their callbacks run at once with shut_down.
    void enqueue(const ConnectionPtr& self, std::string frame, WssConnection::SendCallback callback,
                 bool is_close);
    // The user's close frame: queued like any other, and on an open connection the beginning of
    // the closing handshake, which ends the connection within config.timeout_close.
    void begin_close(const ConnectionPtr& self, std::string frame, WssConnection::SendCallback callback);

private:
    struct Outgoing {
        std::string frame;
        WssConnection::SendCallback callback;
        bool pong;
    };

    void on_resolve(const ConnectionPtr& self, const error_code& ec,
                    const boost::asio::ip::tcp::resolver::results_type& endpoints);
    void on_connect(const ConnectionPtr& self, const error_code& ec);
    void on_tls_handshake(const ConnectionPtr& self, const error_code& ec);
    void on_request_written(const ConnectionPtr& self, const error_code& ec);
    void on_reply(const ConnectionPtr& self, const error_code& ec, std::size_t header_size);
    bool reply_accepted(std::size_t header_size) const;
    void arm_timer(const ConnectionPtr& self, long seconds);

    // Read loop (ReadLoop.cpp).
    void read_more(const ConnectionPtr& self);
    void on_read(const ConnectionPtr& self, const error_code& ec, std::size_t size);
    void take_frames(const ConnectionPtr& self);
    bool on_frame(const ConnectionPtr& self, Frame& frame);
    void on_close_frame(const ConnectionPtr& self, const std::string& payload);
    void close_with(const ConnectionPtr& self, int status, const std::string& reason);
    void finish_close(const ConnectionPtr& self, int status, const std::string& reason);

    // Closing handshake begun by the user (CloseHandshake.cpp).
    void arm_close_timer(const ConnectionPtr& self);
    void on_close_answered(const ConnectionPtr& self, int status, const std::string& reason);
    void shut_down_when_written(const ConnectionPtr& self);

    void queue_pong(const ConnectionPtr& self, const std::string& ping_payload);
    void push(const ConnectionPtr& self, Outgoing outgoing);
    void write_next(const ConnectionPtr& self);
    void on_write(const ConnectionPtr& self, const error_code& ec);

    void fail(const ConnectionPtr& self, const error_code& ec);
    void close_socket();

    // The I/O context outlives every object below that uses it.
    std::shared_ptr<boost::asio::io_context> io_;
    // Keeps the loop of start() running until the connection has ended. A completion that finds the
    // strand held by a thread that is only about to schedule it waits in the strand's queue, where it
    // counts as no work: without this the loop could run out of work with a read still pending.
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    boost::asio::strand<boost::asio::io_context::executor_type> strand_;
    boost::asio::ip::tcp::resolver resolver_;
    boost::asio::ssl::stream<boost::asio::ip::tcp::socket> stream_;
    boost::asio::steady_timer timer_;
    boost::asio::steady_timer close_timer_;
    ConnectionSettings settings_;

    std::string key_;
    std::string request_;
    boost::asio::streambuf reply_;
    std::array<char, 16384> read_chunk_{};
    FrameReader reader_;
    unsigned char message_first_byte_ = 0;
    std::string message_;
    bool in_message_ = false;

    std::deque<Outgoing> queue_;
    bool writing_ = false;
    // A pong is queued and its write has not begun.
    bool pong_waiting_ = false;
    bool close_sent_ = false;
    // The user's close frame is queued on the open connection: the server's close frame answers it.
    bool closing_handshake_ = false;
    // The server's close frame has answered the user's; TLS is shut down once the queue is written.
    bool close_answered_ = false;
    bool shutting_down_ = false;
    int answered_status_ = 0;
    std::string answered_reason_;
    bool open_ = false;
    bool closing_ = false;
    bool timed_out_ = false;
};

} // namespace detail
} // namespace SimpleWeb
