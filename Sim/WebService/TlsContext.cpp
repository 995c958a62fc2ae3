#include "TlsContext.hpp"

#include <openssl/ssl.h>

namespace websim {

namespace ssl = boost::asio::ssl;

ssl::context make_tls_context(const std::string& cert_file, const std::string& key_file,
                              const std::string& version) {
    ssl::context context(ssl::context::tls_server);
    context.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                        ssl::context::single_dh_use);
    context.use_certificate_chain_file(cert_file);
    context.use_private_key_file(key_file, ssl::context::pem);

    SSL_CTX* handle = context.native_handle();
    int lowest = TLS1_2_VERSION;
    int highest = 0; // the highest OpenSSL knows
    if (version == "1.1") {
        lowest = highest = TLS1_1_VERSION;
        // OpenSSL 3 allows TLS 1.1 only at security level 0; the trust tests need a server
        // that insists on it, to see the client refuse.
        SSL_CTX_set_security_level(handle, 0);
        SSL_CTX_set_cipher_list(handle, "DEFAULT:@SECLEVEL=0");
    } else if (version == "1.2") {
        lowest = highest = TLS1_2_VERSION;
    } else if (version == "1.3") {
        lowest = highest = TLS1_3_VERSION;
    }
    SSL_CTX_set_min_proto_version(handle, lowest);
    SSL_CTX_set_max_proto_version(handle, highest);
    return context;
}

} // namespace websim
