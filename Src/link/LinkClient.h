// The add-on's websocket client: the library's client with the add-on's own trust set-up.
#ifndef KU_LINK_LINK_CLIENT_H
#define KU_LINK_LINK_CLIENT_H

#include <string>

#include "client_wss.hpp"

using WssClient = SimpleWeb::SocketClient<SimpleWeb::WSS>;

class LinkClient : public WssClient {
public:
    // address: "host[:port][/path]". Sets up TLS 1.2 without compression, presents a client
    // certificate only when both files are given, checks the host name after RFC 2818 when
    // verifyCertificate is set, and trusts only the certificates of the trust-anchor file at the
    // install place. Throws boost::system::system_error naming the failed step ("context",
    // "use_certificate_chain_file", "use_private_key_file", "load_verify_file").
    LinkClient(const std::string& address, bool verifyCertificate, const std::string& certFile,
               const std::string& privateKeyFile);
};

#endif
