#pragma once

#include <string>

namespace websim {

struct Options {
    int port = -1;
    std::string cert_file;
    std::string key_file;
    std::string record_file;
    // "" (TLS 1.2 and 1.3), or one version only: "1.1", "1.2", "1.3".
    std::string tls_version;
    // --help: the usage is all that is asked for.
    bool help = false;
};

const char* usage();

// False, with the reason in error, when the command line is not one the program takes. Stops at
// --help.
bool parse_options(int argc, const char* const* argv, Options& options, std::string& error);

} // namespace websim
