/*
 * Fills a GSTimeRecord in local time through localtime_r.
 */
#include "TimeRecord.hpp"

#include <chrono>
#include <ctime>

void TIGetTimeRecord(GSTime time, GSTimeRecord* timeRecord, Int32 flag) {
    if (timeRecord == nullptr)
        return;
    UShort millisecond = 0;
    std::time_t seconds = static_cast<std::time_t>(time);
    // Only TI_CURRENT_TIME reads the clock and supplies milliseconds; any other flag converts the
    // given time with millisecond 0.
    if (flag == TI_CURRENT_TIME) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
        seconds = static_cast<std::time_t>(ms / 1000);
        millisecond = static_cast<UShort>(ms % 1000);
    }
    std::tm local{};
    localtime_r(&seconds, &local);
    timeRecord->year = static_cast<UShort>(local.tm_year + 1900);
    timeRecord->month = static_cast<UShort>(local.tm_mon + 1);
    // tm_wday counts from 0 for Sunday, so Sunday becomes 1 and Saturday 7.
    timeRecord->dayOfWeek = static_cast<UShort>(local.tm_wday + 1);
    timeRecord->day = static_cast<UShort>(local.tm_mday);
    timeRecord->hour = static_cast<UShort>(local.tm_hour);
    timeRecord->minute = static_cast<UShort>(local.tm_min);
    timeRecord->second = static_cast<UShort>(local.tm_sec);
    timeRecord->millisecond = millisecond;
}
