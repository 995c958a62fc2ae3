// Ordering and text of API_Guid for the host's own containers and output.
#ifndef HOSTSIM_MODEL_GUIDORDER_H
#define HOSTSIM_MODEL_GUIDORDER_H

#include <cstring>
#include <string>

#include "APIdefs_Base.h"

namespace hostsim {

struct GuidLess {
    bool operator()(const API_Guid& left, const API_Guid& right) const {
        return std::memcmp(&left, &right, sizeof(API_Guid)) < 0;
    }
};

inline bool isNull(const API_Guid& guid) {
    return guid == APINULLGuid;
}

// Upper-case 8-4-4-4-12, the host library's text form of a guid.
std::string guidText(const API_Guid& guid);

} // namespace hostsim

#endif
