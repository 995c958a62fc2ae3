/*
 * Starts web-service-sim through ServiceProgram and sends it control requests over HTTPS. The
 * constructor tries the start again until the options' deadline, and each attempt keeps the port
 * that the process reports; request then opens a ControlConnection to that port on first use and
 * reuses it. The connection trusts only the certificate file the service was started with. All
 * control traffic goes through request under controlMutex, and log() feeds the log's body to the
 * ServiceLog parser.
 */
#include "ServiceProcess.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <stdexcept>

#include "Waiting.h"

namespace testsupport {

namespace http = boost::beast::http;

namespace {

// The control requests go to the process this test started, which presents one of the test
// authority's certificates, the bad ones included: that very certificate is the one trusted.
// The tests also run the service with only an old protocol version, and still ask it for its log.
boost::asio::ssl::context controlContext(const std::string& certificateFile) {
    boost::asio::ssl::context context(boost::asio::ssl::context::tls_client);
    // Security level 0 lets OpenSSL accept the weak keys and digests of the authority's bad
    // certificates, which the default level would refuse.
    SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_VERSION);
    SSL_CTX_set_security_level(context.native_handle(), 0);
    std::shared_ptr<X509> expected;
    if (BIO* bio = BIO_new_file(certificateFile.c_str(), "r")) {
        expected.reset(PEM_read_bio_X509(bio, nullptr, nullptr, nullptr), X509_free);
        BIO_free(bio);
    }
    // The file is missing or holds no PEM certificate, so nothing could be trusted.
    if (!expected) {
        throw std::runtime_error("cannot read " + certificateFile);
    }
    context.set_verify_mode(boost::asio::ssl::verify_peer);
    // Ignores OpenSSL's own verdict. Any certificate above the leaf passes. The leaf, at depth 0,
    // passes only when X509_cmp finds it equal to the expected one. The shared_ptr copied into the
    // lambda keeps that certificate alive after this function returns.
    context.set_verify_callback([expected](bool, boost::asio::ssl::verify_context& verify) {
        X509_STORE_CTX* store = verify.native_handle();
        if (X509_STORE_CTX_get_error_depth(store) > 0) {
            return true;
        }
        return X509_cmp(X509_STORE_CTX_get_current_cert(store), expected.get()) == 0;
    });
    return context;
}

} // namespace

ServiceProcess::ServiceProcess(const ServiceOptions& options)
    : certificateFile(testca(options.certificate + ".pem")) {
    std::string failure;
    // Each failed attempt overwrites failure, so the exception reports the last attempt's output.
    if (!waitUntil([&] { return tryStart(options, failure); }, options.startDeadline,
                   std::chrono::milliseconds(200))) {
        throw std::runtime_error(failure);
    }
}

ServiceProcess::~ServiceProcess() {
    // Members are destroyed in reverse order of declaration, which would stop the program before
    // control; resetting here closes the control connection while the service still runs.
    control.reset();
}

bool ServiceProcess::tryStart(const ServiceOptions& options, std::string& failure) {
    // ServiceProgram may put its own --record option before these arguments.
    std::vector<std::string> arguments = {"--port", std::to_string(options.port),
                                          "--cert", certificateFile,
                                          "--key",  testca(options.certificate + ".key")};
    arguments.insert(arguments.end(), options.extraArguments.begin(), options.extraArguments.end());
    program = std::make_unique<ServiceProgram>(arguments);
    // When options.port is 0 the service picks a free port, and this is the port it actually
    // reported.
    listeningPort = program->port();
    if (listeningPort == 0) {
        failure = "web-service-sim did not start on port " + std::to_string(options.port) + ": '" +
                  program->standardOutput() + "' " + program->standardError();
        // Destroying the program stops the process that failed, so the next attempt can take the
        // port.
        program.reset();
        return false;
    }
    return true;
}

// Owns its own io_context, so connections are independent of any other loop. The members io,
// context and stream must stay in this order, because stream is built from the first two.
struct ServiceProcess::ControlConnection {
    ControlConnection(int port, const std::string& certificateFile)
        : context(controlContext(certificateFile)), stream(io, context) {
        // Sends "localhost" as the TLS server name (SNI) during the handshake.
        SSL_set_tlsext_host_name(stream.native_handle(), "localhost");
        boost::asio::ip::tcp::resolver resolver(io);
        boost::beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(10));
        boost::beast::get_lowest_layer(stream).connect(resolver.resolve("127.0.0.1", std::to_string(port)));
        stream.handshake(boost::asio::ssl::stream_base::client);
    }

    http::response<http::string_body> exchange(const std::string& method, const std::string& target,
                                               const std::string& body) {
        // Version 11 means HTTP/1.1, which keeps the connection alive between exchanges.
        http::request<http::string_body> req(http::string_to_verb(method), target, 11);
        req.set(http::field::host, "localhost");
        req.keep_alive(true);
        req.body() = body;
        // Sets Content-Length from the body, which is 0 for the empty GET of the log.
        req.prepare_payload();
        boost::beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(10));
        http::write(stream, req);
        // A long test's log outgrows the parser's default body limit.
        http::response_parser<http::string_body> parser;
        parser.body_limit(boost::none);
        http::read(stream, buffer, parser);
        // buffer is a member, so any bytes read past this response stay for the next exchange on
        // the same connection.
        return parser.release();
    }

    boost::asio::io_context io;
    boost::asio::ssl::context context;
    boost::beast::ssl_stream<boost::beast::tcp_stream> stream;
    boost::beast::flat_buffer buffer;
};

std::string ServiceProcess::post(const std::string& target, const std::string& body) const {
    return request("POST", target, body);
}

std::vector<std::string> ServiceProcess::logLines() const {
    return serviceLogLines(request("GET", "/control/log", std::string()));
}

std::vector<ServiceEvent> ServiceProcess::log() const {
    return parseServiceLog(logLines());
}

std::string ServiceProcess::request(const std::string& method, const std::string& target,
                                    const std::string& body) const {
    // The lock serializes the exchanges, since several threads may share one connection and its
    // buffer.
    std::lock_guard<std::mutex> lock(controlMutex);
    http::response<http::string_body> res;
    try {
        if (!control) {
            control = std::make_unique<ControlConnection>(listeningPort, certificateFile);
        }
        res = control->exchange(method, target, body);
    } catch (const boost::system::system_error&) {
        // The service may have closed the kept connection: once more on a new one.
        control = std::make_unique<ControlConnection>(listeningPort, certificateFile);
        res = control->exchange(method, target, body);
    }
    if (!res.keep_alive()) {
        // When the service answers with close, the next request opens a new connection.
        control.reset();
    }
    // The status is checked after the connection is dealt with; for example, a 404 throws "GET
    // /control/log answered 404".
    if (res.result_int() < 200 || res.result_int() >= 300) {
        throw std::runtime_error(method + " " + target + " answered " + std::to_string(res.result_int()));
    }
    return res.body();
}

} // namespace testsupport
