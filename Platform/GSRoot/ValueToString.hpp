// GS::ValueToUniString: numbers as text (decimal; reals in their shortest
// exact form).
#ifndef GSROOT_VALUETOSTRING_HPP
#define GSROOT_VALUETOSTRING_HPP

#include "Definitions.hpp"
#include "UniString.hpp"

namespace GS {

UniString ValueToUniString(Int32 value);
UniString ValueToUniString(UInt32 value);
UniString ValueToUniString(Int64 value);
UniString ValueToUniString(UInt64 value);
UniString ValueToUniString(double value);

} // namespace GS

#endif
