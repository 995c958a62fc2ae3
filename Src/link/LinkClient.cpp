#include "LinkClient.h"

#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/system/system_error.hpp>

#include "InstallPlace.h"
#include "LinkLog.h"

LinkClient::LinkClient(const std::string& address, bool verifyCertificate, const std::string& certFile,
                       const std::string& privateKeyFile)
    : WssClient(address, TrustSetUpBySubclass()) {
    std::string archiCadFolder;
    const bool haveFolder = getArchiCadFolder(archiCadFolder);
    const std::string anchorPath = haveFolder ? trustAnchorPath(archiCadFolder) : std::string();
    if (haveFolder) {
        linkOut(anchorPath);
    }

    if (!certFile.empty() && !privateKeyFile.empty()) {
        context.use_certificate_chain_file(certFile);
        context.use_private_key_file(privateKeyFile, boost::asio::ssl::context::pem);
    }
    if (verifyCertificate) {
        // RFC 2818 3.1 through OpenSSL's own check: DNS alternative names, when there are any, are
        // the identity and the common name is then not looked at; an address host must be among
        // the IP alternative names.
        context.set_verify_callback(boost::asio::ssl::host_name_verification(host));
    }
    // The trust-anchor file is the only trust store: the system's own authorities are not asked.
    if (!haveFolder) {
        throw boost::system::system_error(
            boost::system::errc::make_error_code(boost::system::errc::no_such_file_or_directory),
            "load_verify_file");
    }
    context.load_verify_file(anchorPath);
    context.set_verify_mode(boost::asio::ssl::verify_peer);
}
