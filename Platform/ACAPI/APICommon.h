// Report helpers of the add-on's kit, over DBPrintf and ACAPI_WriteReport.
#ifndef ACAPI_APICOMMON_H
#define ACAPI_APICOMMON_H

#include "Definitions.hpp"

// printf-style text cut to at most 511 characters, written unchanged and
// followed by a line end to the host's debug output.
void WriteReport(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "<info>: <error name>" in the host's report window, with an alert.
void WriteReport_Err(const char* info, GSErrCode err);
// "APIERR_..." for the host's error codes, "???" for 0 and any other value.
const char* ErrID_To_Name(GSErrCode err);

#endif
