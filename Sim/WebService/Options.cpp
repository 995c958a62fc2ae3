/*
 * Parses the command line into Options, in "--name value" pairs. parse_options first checks that
 * each name is known, has a value and is not repeated. It then hands the pair to take, which
 * routes it to a checker for that kind of value. The required options are checked last. The first
 * failure stops parsing and leaves its message in error.
 */
#include "Options.hpp"

#include <set>

namespace websim {

namespace {

bool take_port(const std::string& value, Options& options, std::string& error) {
    // At most five digits keeps std::stoi within int range. Example: "70000" is rejected by the
    // 65535 limit, while "0" is accepted and later means "any free port".
    const bool digits =
        !value.empty() && value.size() <= 5 && value.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoi(value) > 65535) {
        error = "--port takes a number from 0 to 65535, not \"" + value + "\"";
        return false;
    }
    options.port = std::stoi(value);
    return true;
}

bool take_file(const std::string& name, const std::string& value, std::string& file, std::string& error) {
    if (value.empty()) {
        error = name + " takes a file name, not an empty one";
        return false;
    }
    file = value;
    return true;
}

bool take_tls(const std::string& value, Options& options, std::string& error) {
    if (value != "1.1" && value != "1.2" && value != "1.3") {
        error = "--tls takes 1.1, 1.2 or 1.3, not \"" + value + "\"";
        return false;
    }
    options.tls_version = value;
    return true;
}

bool take(const std::string& name, const std::string& value, Options& options, std::string& error) {
    if (name == "--port") {
        return take_port(value, options, error);
    }
    if (name == "--cert") {
        return take_file(name, value, options.cert_file, error);
    }
    if (name == "--key") {
        return take_file(name, value, options.key_file, error);
    }
    if (name == "--record") {
        return take_file(name, value, options.record_file, error);
    }
    // Only names from the known set reach take, so the one left here is --tls.
    return take_tls(value, options, error);
}

} // namespace

const char* usage() {
    return "usage: web-service-sim --port N --cert FILE --key FILE [--record FILE] [--tls 1.1|1.2|1.3]\n"
           "  HTTPS and WSS on 127.0.0.1:N (0: a free port); the first line of standard output\n"
           "  is \"listening on 127.0.0.1:PORT\". Without --tls it speaks TLS 1.2 and 1.3.\n";
}

bool parse_options(int argc, const char* const* argv, Options& options, std::string& error) {
    const std::set<std::string> known = {"--port", "--cert", "--key", "--record", "--tls"};
    std::set<std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Help ends parsing at once and succeeds, so values and required options after it are
        // never checked. Errors in options before it have already been reported.
        if (name == "--help" || name == "-h") {
            options.help = true;
            return true;
        }
        if (known.count(name) == 0) {
            error = "unknown option \"" + name + "\"";
            return false;
        }
        // This check comes before the duplicate check, so a repeated last option without a value
        // reports the missing value.
        if (i + 1 >= argc) {
            error = name + " needs a value";
            return false;
        }
        // A second value would silently win over the first.
        if (!given.insert(name).second) {
            error = name + " is given more than once";
            return false;
        }
        if (!take(name, argv[++i], options, error)) {
            return false;
        }
    }
    // The port stays at -1 only when --port was never given, because take_port accepts only 0 to
    // 65535.
    if (options.port < 0 || options.cert_file.empty() || options.key_file.empty()) {
        error = "--port, --cert and --key are required";
        return false;
    }
    return true;
}

} // namespace websim
