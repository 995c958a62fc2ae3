// Text forms of the host's property values, for reading them in a log or an alert.
#ifndef KU_IMPORT_PROPERTY_TEXT_H
#define KU_IMPORT_PROPERTY_TEXT_H

#include "ACAPinc.h"
#include "UniString.hpp"

namespace PropertyTestHelpers {

// The value that the variant's type names: numbers in the host's conversions, a Boolean as "1"
// or "0", a guid in its text form; "Undefined Value" and "Invalid Value" otherwise.
GS::UniString ToString(const API_Variant& variant);

// "<name>: <value> (default value)" or "... (custom value)"; lists and multiple choices in
// brackets, separated by ", ". An unknown collection type reads "Invalid value" in place of
// name and value.
GS::UniString ToString(const API_Property& property);

} // namespace PropertyTestHelpers

#endif
