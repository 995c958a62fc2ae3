#include "Options.hpp"

namespace websim {

const char* usage() {
    return "usage: web-service-sim --port N --cert FILE --key FILE [--record FILE] [--tls 1.1|1.2|1.3]\n"
           "  HTTPS and WSS on 127.0.0.1:N (0: a free port); the first line of standard output\n"
           "  is \"listening on 127.0.0.1:PORT\". Without --tls it speaks TLS 1.2 and 1.3.\n";
}

bool parse_options(int argc, const char* const* argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) {
            error = name + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        if (name == "--port") {
            const bool digits = !value.empty() && value.size() <= 5 &&
                                value.find_first_not_of("0123456789") == std::string::npos;
            if (!digits || std::stoi(value) > 65535) {
                error = "--port must be a number from 0 to 65535";
                return false;
            }
            options.port = std::stoi(value);
        } else if (name == "--cert") {
            options.cert_file = value;
        } else if (name == "--key") {
            options.key_file = value;
        } else if (name == "--record") {
            options.record_file = value;
        } else if (name == "--tls") {
            if (value != "1.1" && value != "1.2" && value != "1.3") {
                error = "--tls must be 1.1, 1.2 or 1.3";
                return false;
            }
            options.tls_version = value;
        } else {
            error = "unknown option " + name;
            return false;
        }
    }
    if (options.port < 0 || options.cert_file.empty() || options.key_file.empty()) {
        error = "--port, --cert and --key are required";
        return false;
    }
    return true;
}

} // namespace websim
