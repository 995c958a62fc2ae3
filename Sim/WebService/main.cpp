// web-service-sim: the simulated web service (the buildup page over HTTPS and the add-on's
// websocket over TLS, on one loopback port), driven by tests through its control requests.

#include "Listener.hpp"
#include "Options.hpp"
#include "ServiceState.hpp"
#include "TlsContext.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <csignal>
#include <exception>
#include <iostream>

namespace {

int serve(const websim::Options& options) {
    boost::asio::io_context io(1);
    auto context = websim::make_tls_context(options.cert_file, options.key_file, options.tls_version);
    websim::ServiceState state(options.record_file);
    websim::Listener listener(io, static_cast<unsigned short>(options.port), context, state);

    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&io](const boost::system::error_code&, int) { io.stop(); });

    listener.run();
    // Tests started with --port 0 read the chosen port from this line.
    std::cout << "listening on 127.0.0.1:" << listener.port() << std::endl;
    io.run();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    websim::Options options;
    std::string error;
    if (!websim::parse_options(argc, argv, options, error)) {
        std::cerr << "web-service-sim: " << error << "\n" << websim::usage();
        return 2;
    }
    if (options.help) {
        std::cout << websim::usage();
        return 0;
    }
    // A certificate or key that cannot be read, a port that is taken, a record file that
    // cannot be opened: said once, and the program ends with 1.
    try {
        return serve(options);
    } catch (const std::exception& e) {
        std::cerr << "web-service-sim: " << e.what() << "\n";
    }
    return 1;
}
