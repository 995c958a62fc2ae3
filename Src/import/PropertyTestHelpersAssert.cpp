/*
 * Checks a condition; when it is false, it shows a host alert and then throws an exception
 * carrying the same message.
 */
#include "PropertyTestHelpersAssert.h"

#include "DG.h"
#include "GSException.hpp"
#include "ValueToString.hpp"

namespace PropertyTestHelpers {

void DebugAssert(bool condition, GS::UniString message, const char* sourceFile, UInt32 sourceLine,
                 const char* /*function*/) {
    if (condition) {
        return;
    }
    message += GS::UniString(" is false.");
    const GS::UniString place = GS::UniString("At: ") + GS::UniString(sourceFile) + GS::UniString(":") +
                                GS::ValueToUniString(sourceLine);
    (void)DGAlert(DG_ERROR, "Assertion", message, place, "Ok", "", "");
    throw GS::GSException(message, nullptr, 0, nullptr, NoError);
}

} // namespace PropertyTestHelpers
