// GS::Guid: a 128-bit identifier with the same layout as the host's API_Guid.
#ifndef GSROOT_GUID_HPP
#define GSROOT_GUID_HPP

#include "Definitions.hpp"
#include "UniString.hpp"

namespace GS {

class Guid {
public:
    Guid() = default;
    // Reads "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", with or without braces, in
    // either case; a text of any other form gives the null guid.
    explicit Guid(const char* text);

    // NoError, or ErrParam for a malformed text (the guid is then null).
    GSErrCode ConvertFromString(const char* text);

    // A new random (version 4) value.
    void Generate();

    // Upper-case hexadecimal, 8-4-4-4-12, without braces.
    UniString ToUniString() const;

    bool IsNull() const;
    void Clear();

    bool operator==(const Guid& other) const;
    bool operator!=(const Guid& other) const { return !(*this == other); }
    bool operator<(const Guid& other) const;

    UInt32 timeLow = 0;
    UInt16 timeMid = 0;
    UInt16 timeHiAndVersion = 0;
    UInt8 clockSeqHiAndReserved = 0;
    UInt8 clockSeqLow = 0;
    UInt8 node[6] = {0, 0, 0, 0, 0, 0};
};

static_assert(sizeof(Guid) == 16, "GS::Guid must keep the host's 16-byte layout");

} // namespace GS

#endif
