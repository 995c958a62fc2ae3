#include "detail/ConnectionCore.hpp"
#include "detail/Handshake.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

#include <openssl/ssl.h>

#include <fcntl.h>

#include <chrono>
#include <string>

namespace SimpleWeb {
namespace detail {

namespace {

bool request_texts_are_safe(const ConnectionSettings& settings) {
    if (!is_safe_request_text(settings.path) || settings.path.find(' ') != std::string::npos ||
        !is_safe_request_text(settings.host) || settings.host.find(' ') != std::string::npos) {
        return false;
    }
    for (const auto& field : settings.config.header) {
        if (!is_field_name(field.first) || !is_safe_request_text(field.second)) {
            return false;
        }
    }
    return true;
}

} // namespace

void ConnectionCore::begin(const ConnectionPtr& self) {
    // A CR or LF in the path or in a header field would let that text add lines of its own
    // to the upgrade request.
    if (!request_texts_are_safe(settings_)) {
        fail(self, make_error_code(boost::system::errc::invalid_argument));
        return;
    }
    arm_timer(self, settings_.config.timeout_request);
    resolver_.async_resolve(
        settings_.host, std::to_string(settings_.port),
        [this, self](const error_code& ec, const boost::asio::ip::tcp::resolver::results_type& r) {
            on_resolve(self, ec, r);
        });
}

void ConnectionCore::on_resolve(const ConnectionPtr& self, const error_code& ec,
                                const boost::asio::ip::tcp::resolver::results_type& endpoints) {
    // The name is known: try its addresses in turn.
    if (ec) {
        fail(self, ec);
        return;
    }
    boost::asio::async_connect(
        stream_.lowest_layer(), endpoints,
        [this, self](const error_code& e, const boost::asio::ip::tcp::endpoint&) { on_connect(self, e); });
}

void ConnectionCore::on_connect(const ConnectionPtr& self, const error_code& ec) {
    // TCP is up: small frames must not wait for more data, and the server learns the name it serves.
    if (ec) {
        fail(self, ec);
        return;
    }
    error_code ignored;
    stream_.lowest_layer().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
    // Asio opens the socket without close-on-exec: a program the host starts must not keep the
    // link alive.
    const int fd = stream_.lowest_layer().native_handle();
    fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
    if (SSL_set_tlsext_host_name(stream_.native_handle(), settings_.host.c_str()) != 1) {
        fail(self, error_code(static_cast<int>(ERR_get_error()), boost::asio::error::get_ssl_category()));
        return;
    }
    stream_.async_handshake(boost::asio::ssl::stream_base::client,
                            [this, self](const error_code& e) { on_tls_handshake(self, e); });
}

void ConnectionCore::on_tls_handshake(const ConnectionPtr& self, const error_code& ec) {
    // The peer is verified: ask for the websocket.
    if (ec) {
        fail(self, ec);
        return;
    }
    key_ = make_websocket_key();
    request_ = upgrade_request(settings_.path, settings_.host, key_, settings_.config.header);
    boost::asio::async_write(stream_, boost::asio::buffer(request_),
                             [this, self](const error_code& e, std::size_t) { on_request_written(self, e); });
}

void ConnectionCore::on_request_written(const ConnectionPtr& self, const error_code& ec) {
    // Wait for the whole reply header; frames may follow it in the same read.
    if (ec) {
        fail(self, ec);
        return;
    }
    boost::asio::async_read_until(
        stream_, reply_, "\r\n\r\n",
        [this, self](const error_code& e, std::size_t size) { on_reply(self, e, size); });
}

void ConnectionCore::on_reply(const ConnectionPtr& self, const error_code& ec, std::size_t header_size) {
    // The reply decides whether the connection is open.
    if (ec) {
        fail(self,
             ec == boost::asio::error::not_found ? make_error_code(boost::system::errc::protocol_error) : ec);
        return;
    }
    if (!reply_accepted(header_size)) {
        fail(self, make_error_code(boost::system::errc::protocol_error));
        return;
    }
    reply_.consume(header_size);
    const auto rest = reply_.data();
    reader_.append(static_cast<const char*>(rest.data()), rest.size());
    reply_.consume(rest.size());
    timer_.cancel();
    open_ = true;
    arm_timer(self, settings_.config.timeout_idle);
    if (!self->stopped() && settings_.callbacks.on_open) {
        settings_.callbacks.on_open(self);
    }
    take_frames(self);
}

bool ConnectionCore::reply_accepted(std::size_t header_size) const {
    // One plain buffer: handed the streambuf's own buffer type, the parser misreads it.
    return upgrade_reply_accepted(static_cast<const char*>(reply_.data().data()), header_size, key_);
}

void ConnectionCore::arm_timer(const ConnectionPtr& self, long seconds) {
    // No limit unless one is configured.
    if (seconds <= 0) {
        return;
    }
    timer_.expires_after(std::chrono::seconds(seconds));
    timer_.async_wait([this, self](const error_code& ec) {
        // A wait that was re-armed after it had already expired finds a later expiry.
        if (ec || closing_ || timer_.expiry() > std::chrono::steady_clock::now()) {
            return;
        }
        timed_out_ = true;
        fail(self, boost::asio::error::timed_out);
    });
}

} // namespace detail
} // namespace SimpleWeb
