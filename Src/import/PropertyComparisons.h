// Equality over the host's property records. A record's fields count as the host means them:
// a value's variants only under status 2, a default value's basic value only without
// expressions, a property's value only when it is not the default.
#ifndef KU_IMPORT_PROPERTY_COMPARISONS_H
#define KU_IMPORT_PROPERTY_COMPARISONS_H

#include "ACAPinc.h"

// An undefined variant, or one of a type the host does not know, equals nothing, itself included.
bool operator==(const API_Variant& left, const API_Variant& right);
bool operator==(const API_SingleVariant& left, const API_SingleVariant& right);
bool operator==(const API_ListVariant& left, const API_ListVariant& right);
bool operator==(const API_SingleEnumerationVariant& left, const API_SingleEnumerationVariant& right);
bool operator==(const API_MultipleEnumerationVariant& left, const API_MultipleEnumerationVariant& right);
// The group type is not compared.
bool operator==(const API_PropertyGroup& left, const API_PropertyGroup& right);
// The definition type and the editable flag are not compared.
bool operator==(const API_PropertyDefinition& left, const API_PropertyDefinition& right);
// The value-filled flag is not compared.
bool operator==(const API_Property& left, const API_Property& right);

// The collection type says which of the value's variants counts.
bool Equals(const API_PropertyValue& left, const API_PropertyValue& right, API_PropertyCollectionType type);
bool Equals(const API_PropertyDefaultValue& left, const API_PropertyDefaultValue& right,
            API_PropertyCollectionType type);

#endif
