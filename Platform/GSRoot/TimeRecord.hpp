// TIGetTimeRecord: the host library's broken-down time.
#ifndef GSROOT_TIMERECORD_HPP
#define GSROOT_TIMERECORD_HPP

#include "Definitions.hpp"

typedef Int64 GSTime; // seconds since 1970-01-01 00:00 UTC

struct GSTimeRecord {
    UShort year;
    UShort month;     // 1..12
    UShort dayOfWeek; // 1 = Sunday .. 7 = Saturday
    UShort day;       // 1..31
    UShort hour;
    UShort minute;
    UShort second;
    UShort millisecond;
};

// TI_LOCAL_TIME: the given time in local time; TI_CURRENT_TIME: the time now
// in local time (the given time is not read).
enum { TI_LOCAL_TIME = 1, TI_CURRENT_TIME = 2 };

void TIGetTimeRecord(GSTime time, GSTimeRecord* timeRecord, Int32 flag);

#endif
