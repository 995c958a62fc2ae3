/*
 * Reads the service port from the build's host setting.
 */
#include "ServicePort.h"

#include <string>

#include "KuBuildSettings.h"

namespace testsupport {

int servicePort() {
    const std::string host = KU_SERVICE_HOST;
    const std::string::size_type colon = host.find(':');
    // "host:8443" gives 8443 and a host without a colon gives 443; text after the colon that is no
    // number makes stoi throw.
    return colon == std::string::npos ? 443 : std::stoi(host.substr(colon + 1));
}

} // namespace testsupport
