#pragma once

#include <boost/asio/ssl/context.hpp>

#include <string>

namespace websim {

// The server's TLS context for the certificate (chain) and key files; version as in Options.
// Throws boost::system::system_error naming the step that failed.
boost::asio::ssl::context make_tls_context(const std::string& cert_file, const std::string& key_file,
                                           const std::string& version);

} // namespace websim
