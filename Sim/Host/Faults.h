// Fault injection: a named API function answers a given error code instead of
// doing its work, until the fault is cleared. Functions that answer something
// other than an error code answer their failure value (false, 0) instead.
#ifndef HOSTSIM_FAULTS_H
#define HOSTSIM_FAULTS_H

#include <map>
#include <mutex>
#include <string>

#include "Definitions.hpp"

namespace hostsim {

class Faults {
public:
    // False, and nothing injected, for a name that is no API function of the host.
    bool inject(const std::string& name, GSErrCode code);
    void clear(const std::string& name);
    void clearAll();

    // The injected code for that function, or NoError.
    GSErrCode find(const char* name) const;

    static bool isKnownFunction(const std::string& name);

private:
    mutable std::mutex mutex;
    std::map<std::string, GSErrCode> injected;
};

// "NAME=CODE" with NAME an API function of the host and CODE decimal,
// 0x-hexadecimal or an APIERR_ name; false for anything else, with what is
// wrong and what is allowed in error.
bool parseFaultSetting(const std::string& setting, std::string& name, GSErrCode& code, std::string& error);

} // namespace hostsim

#endif
