#include "APICommon.h"
#include "APIErrors.h"

const char* ErrID_To_Name(GSErrCode err) {
    switch (err) {
    case APIERR_GENERAL:
        return "APIERR_GENERAL";
    case APIERR_MEMFULL:
        return "APIERR_MEMFULL";
    case APIERR_CANCEL:
        return "APIERR_CANCEL";
    case APIERR_BADID:
        return "APIERR_BADID";
    case APIERR_BADINDEX:
        return "APIERR_BADINDEX";
    case APIERR_BADNAME:
        return "APIERR_BADNAME";
    case APIERR_BADPARS:
        return "APIERR_BADPARS";
    case APIERR_NOSEL:
        return "APIERR_NOSEL";
    case APIERR_NAMEALREADYUSED:
        return "APIERR_NAMEALREADYUSED";
    case APIERR_ATTREXIST:
        return "APIERR_ATTREXIST";
    case APIERR_NOTSUPPORTED:
        return "APIERR_NOTSUPPORTED";
    case APIERR_NEEDSUNDOSCOPE:
        return "APIERR_NEEDSUNDOSCOPE";
    case APIERR_MODULNOTINSTALLED:
        return "APIERR_MODULNOTINSTALLED";
    case APIERR_MODULCMDNOTSUPPORTED:
        return "APIERR_MODULCMDNOTSUPPORTED";
    case APIERR_MODULCMDVERSNOTSUPPORTED:
        return "APIERR_MODULCMDVERSNOTSUPPORTED";
    // Every answer is a string literal, so a caller may keep the pointer and must not free it.
    default:
        return "???";
    }
}
