#pragma once

#include "TestFolder.h"

#include <string>

namespace wstest {

// A server certificate and its key, made and signed by the local test authority while the test
// runs, in a temporary folder that goes with the object. Throws std::runtime_error when OpenSSL
// cannot make or write them.
class MadeCertificate {
public:
    // alt_names in OpenSSL's form, e.g. "DNS:localhost,IP:127.0.0.1"; empty for a certificate
    // without a subject alternative name.
    MadeCertificate(const std::string& common_name, const std::string& alt_names);
    MadeCertificate(const MadeCertificate&) = delete;
    MadeCertificate& operator=(const MadeCertificate&) = delete;

    std::string cert() const { return (folder_ / "server.pem").string(); }
    std::string key() const { return (folder_ / "server.key").string(); }

private:
    testsupport::TestFolder folder_{"ku-certificate"};
};

} // namespace wstest
