#include "HttpsClient.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <chrono>

namespace simtest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;

// Header names compare without case, so field("content-type") finds "Content-Type". The first
// match is returned, and an empty string when none matches.
std::string HttpsReply::field(const std::string& name) const {
    for (const auto& f : fields) {
        if (beast::iequals(f.first, name)) {
            return f.second;
        }
    }
    return std::string();
}

HttpsReply https_request(unsigned short port, const std::string& method, const std::string& target,
                         const std::string& body,
                         const std::vector<std::pair<std::string, std::string>>& fields) {
    asio::io_context io;
    asio::ssl::context context(asio::ssl::context::tls_client);
    context.load_verify_file(std::string(KU_TESTCA_DIR) + "/root.pem");
    context.set_verify_mode(asio::ssl::verify_peer);
    // Checks the certificate's name against "localhost", since the address connected to is a bare
    // IP.
    context.set_verify_callback(asio::ssl::host_name_verification("localhost"));
    beast::ssl_stream<beast::tcp_stream> stream(io, context);
    // Sends "localhost" as the SNI name in the handshake.
    SSL_set_tlsext_host_name(stream.native_handle(), "localhost");

    // The 11 stands for HTTP/1.1.
    http::request<http::string_body> request{http::string_to_verb(method), target, 11};
    // Host is set before the caller's fields, and set replaces an existing field, so a
    // caller-given Host wins.
    request.set(http::field::host, "localhost");
    for (const auto& f : fields) {
        request.set(f.first, f.second);
    }
    request.body() = body;
    // Fills in Content-Length or chunked encoding from the body that was just set.
    request.prepare_payload();
    request.keep_alive(false);

    HttpsReply reply;
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    // The expiry covers all later reads and writes on the stream, the TLS handshake included,
    // until it is set again.
    beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(10));
    // The callbacks capture locals by reference; these outlive them because io.run() returns
    // before this function does.
    beast::get_lowest_layer(stream).async_connect(
        asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), [&](beast::error_code ec) {
            if (ec) {
                return;
            }
            stream.async_handshake(asio::ssl::stream_base::client, [&](beast::error_code ec) {
                if (ec) {
                    return;
                }
                http::async_write(stream, request, [&](beast::error_code ec, std::size_t) {
                    if (ec) {
                        return;
                    }
                    http::async_read(stream, buffer, response, [&](beast::error_code ec, std::size_t) {
                        if (ec) {
                            return;
                        }
                        reply.status = static_cast<int>(response.result_int());
                        reply.body = response.body();
                        // Copies every response field in order, keeping repeated names as separate
                        // entries.
                        for (const auto& f : response) {
                            reply.fields.emplace_back(std::string(f.name_string()), std::string(f.value()));
                        }
                    });
                });
            });
        });
    io.run();
    return reply;
}

} // namespace simtest
