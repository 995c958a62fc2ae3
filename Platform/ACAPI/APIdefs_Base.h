// Basic records of the host API: guids, coordinates, polygons, the module
// identifier and the calling-convention markers.
#ifndef ACAPI_APIDEFS_BASE_H
#define ACAPI_APIDEFS_BASE_H

#include <cstring>

#include "Definitions.hpp"
#include "Guid.hpp"

// Calling-convention markers of the host's kit; nothing on this platform.
#define __ACENV_CALL
#define __ACDLL_CALL

struct API_Guid {
    UInt32 time_low;
    UShort time_mid;
    UShort time_hi_and_version;
    UChar clock_seq_hi_and_reserved;
    UChar clock_seq_low;
    UChar node[6];
};
static_assert(sizeof(API_Guid) == 16, "API_Guid is 128 bits");

constexpr API_Guid APINULLGuid = {0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0}};

inline bool operator==(const API_Guid& left, const API_Guid& right) {
    return std::memcmp(&left, &right, sizeof(API_Guid)) == 0;
}
inline bool operator!=(const API_Guid& left, const API_Guid& right) {
    return !(left == right);
}

inline GS::Guid APIGuid2GSGuid(const API_Guid& guid) {
    GS::Guid result;
    result.timeLow = guid.time_low;
    result.timeMid = guid.time_mid;
    result.timeHiAndVersion = guid.time_hi_and_version;
    result.clockSeqHiAndReserved = guid.clock_seq_hi_and_reserved;
    result.clockSeqLow = guid.clock_seq_low;
    std::memcpy(result.node, guid.node, sizeof(guid.node));
    return result;
}

inline API_Guid GSGuid2APIGuid(const GS::Guid& guid) {
    API_Guid result;
    result.time_low = guid.timeLow;
    result.time_mid = guid.timeMid;
    result.time_hi_and_version = guid.timeHiAndVersion;
    result.clock_seq_hi_and_reserved = guid.clockSeqHiAndReserved;
    result.clock_seq_low = guid.clockSeqLow;
    std::memcpy(result.node, guid.node, sizeof(guid.node));
    return result;
}

// The identifier of an add-on (its module identifier resource).
struct API_ModulID {
    UInt32 developerID;
    UInt32 localID;
};

inline bool operator==(const API_ModulID& left, const API_ModulID& right) {
    return left.developerID == right.developerID && left.localID == right.localID;
}

struct API_Coord {
    double x;
    double y;
};

// Counts of a polygon whose tables travel in an API_ElementMemo.
struct API_Polygon {
    Int32 nCoords;
    Int32 nSubPolys;
    Int32 nArcs;
};

struct API_PolyArc {
    Int32 begIndex;
    Int32 endIndex;
    double arcAngle;
};

struct API_Sector {
    API_Coord c1;
    API_Coord c2;
};

typedef Int32 API_AttributeIndex;

#endif
