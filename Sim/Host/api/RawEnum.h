// The number an enumeration field of an add-on's record holds, read without
// assuming it is one of the enumeration's values: an add-on may put anything
// there, and the host answers an error code rather than trusting it.
#ifndef HOSTSIM_API_RAWENUM_H
#define HOSTSIM_API_RAWENUM_H

#include <cstring>
#include <type_traits>

#include "Definitions.hpp"

namespace hostsim {
namespace api {

template <typename Enum> Int32 rawValue(const Enum& field) {
    static_assert(std::is_enum<Enum>::value && sizeof(Enum) == sizeof(Int32), "a 32-bit enumeration field");
    Int32 value = 0;
    std::memcpy(&value, &field, sizeof value);
    return value;
}

} // namespace api
} // namespace hostsim

#endif
