// Error codes of the host API. Every API function answers one of these, or
// NoError (0). A function the host does not provide answers APIERR_NOTSUPPORTED.
#ifndef ACAPI_APIERRORS_H
#define ACAPI_APIERRORS_H

#include "Definitions.hpp"

#define API_ERRCODE(value) static_cast<GSErrCode>(static_cast<UInt32>(value))

constexpr GSErrCode APIERR_GENERAL = API_ERRCODE(0x81060001);         // general error
constexpr GSErrCode APIERR_MEMFULL = API_ERRCODE(0x81060002);         // not enough memory
constexpr GSErrCode APIERR_CANCEL = API_ERRCODE(0x81060003);          // cancelled
constexpr GSErrCode APIERR_BADID = API_ERRCODE(0x81060065);           // no item of that identifier
constexpr GSErrCode APIERR_BADINDEX = API_ERRCODE(0x81060066);        // index out of range
constexpr GSErrCode APIERR_BADNAME = API_ERRCODE(0x81060067);         // name invalid
constexpr GSErrCode APIERR_BADPARS = API_ERRCODE(0x81060068);         // parameters invalid
constexpr GSErrCode APIERR_NOSEL = API_ERRCODE(0x810600CE);           // nothing selected
constexpr GSErrCode APIERR_NAMEALREADYUSED = API_ERRCODE(0x810600E4); // name in use
constexpr GSErrCode APIERR_ATTREXIST = API_ERRCODE(0x8106012D);       // attribute exists
constexpr GSErrCode APIERR_NOTSUPPORTED = API_ERRCODE(0x81060387);    // not provided

// What the host answers when a change comes outside an undoable step, and
// when a command is posted or tested that no loaded add-on handles.
constexpr GSErrCode APIERR_NEEDSUNDOSCOPE = API_ERRCODE(0x810601F5);
constexpr GSErrCode APIERR_MODULNOTINSTALLED = API_ERRCODE(0x81060191);
constexpr GSErrCode APIERR_MODULCMDNOTSUPPORTED = API_ERRCODE(0x81060192);
constexpr GSErrCode APIERR_MODULCMDVERSNOTSUPPORTED = API_ERRCODE(0x81060193);

#undef API_ERRCODE

#endif
