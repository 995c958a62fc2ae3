// Indexed resource strings from an add-on's resource file (see ResourceFile.h).
#ifndef ACAPI_RS_HPP
#define ACAPI_RS_HPP

#include "Definitions.hpp"
#include "UniString.hpp"

// Item index (from 1) of string list resID in resModule into *str. Answers
// false, and leaves *str empty, when there is no such string.
bool RSGetIndString(GS::UniString* str, GSResID resID, Int32 index, GSResModule resModule);
bool RSGetIndString_ParamAdapter(GS::UniString* str, GSResID resID, Int32 index, GSResModule resModule);

#endif
