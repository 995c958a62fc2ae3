// Property records of the host API. Unlike the attribute and element records
// these hold texts and arrays by value: make them with their default
// constructor (never BNClear them); the defaults are the host's new-record
// values.
#ifndef ACAPI_APIDEFS_PROPERTIES_H
#define ACAPI_APIDEFS_PROPERTIES_H

#include "APIdefs_Base.h"
#include "Array.hpp"
#include "UniString.hpp"

enum API_VariantType {
    API_PropertyUndefinedValueType = 0,
    API_PropertyIntegerValueType = 1,
    API_PropertyRealValueType = 2,
    API_PropertyStringValueType = 3,
    API_PropertyBooleanValueType = 4,
    API_PropertyGuidValueType = 5
};

enum API_VariantStatus {
    API_VariantStatusNull = 0,
    API_VariantStatusUserUndefined = 1,
    API_VariantStatusNormal = 2 // the value record holds a value
};

enum API_PropertyCollectionType {
    API_PropertyUndefinedCollectionType = 0,
    API_PropertySingleCollectionType = 1,
    API_PropertyListCollectionType = 2,
    API_PropertySingleChoiceEnumerationCollectionType = 3,
    API_PropertyMultipleChoiceEnumerationCollectionType = 4
};

enum API_PropertyMeasureType {
    API_PropertyUndefinedMeasureType = 0,
    API_PropertyDefaultMeasureType = 1,
    API_PropertyLengthMeasureType = 2,
    API_PropertyAreaMeasureType = 3,
    API_PropertyVolumeMeasureType = 4,
    API_PropertyAngleMeasureType = 5
};

enum API_PropertyGroupType {
    API_PropertyStaticBuiltInGroupType = 0,
    API_PropertyDynamicBuiltInGroupType = 1,
    API_PropertyCustomGroupType = 2
};

enum API_PropertyDefinitionType {
    API_PropertyStaticBuiltInDefinitionType = 0,
    API_PropertyDynamicBuiltInDefinitionType = 1,
    API_PropertyCustomDefinitionType = 2
};

// Which definitions ACAPI_Element_GetPropertyDefinitions answers.
enum API_PropertyDefinitionFilter {
    API_PropertyDefinitionFilter_All = 0,
    API_PropertyDefinitionFilter_UserDefined = 1,
    API_PropertyDefinitionFilter_BuiltIn = 2
};

// All value fields exist side by side; type says which one holds the value.
struct API_Variant {
    API_VariantType type = API_PropertyUndefinedValueType;
    Int32 intValue = 0;
    double doubleValue = 0.0;
    bool boolValue = false;
    GS::UniString uniStringValue;
    API_Guid guidValue = APINULLGuid;
};

struct API_SingleVariant {
    API_Variant variant;
};

struct API_ListVariant {
    GS::Array<API_Variant> variants;
};

struct API_SingleEnumerationVariant {
    API_Variant keyVariant;
    API_Variant displayVariant;
};

struct API_MultipleEnumerationVariant {
    GS::Array<API_SingleEnumerationVariant> variants;
};

struct API_PropertyValue {
    API_SingleVariant singleVariant;
    API_ListVariant listVariant;
    API_SingleEnumerationVariant singleEnumVariant;
    API_MultipleEnumerationVariant multipleEnumVariant;
    API_VariantStatus variantStatus = API_VariantStatusNormal;
};

struct API_PropertyDefaultValue {
    API_PropertyValue basicValue;
    GS::Array<GS::UniString> propertyExpressions;
    bool hasExpression = false;
};

struct API_PropertyGroup {
    API_PropertyGroupType groupType = API_PropertyCustomGroupType;
    API_Guid guid = APINULLGuid;
    GS::UniString name;
};

struct API_PropertyDefinition {
    API_PropertyDefinitionType definitionType = API_PropertyCustomDefinitionType;
    API_Guid guid = APINULLGuid;
    API_Guid groupGuid = APINULLGuid;
    GS::UniString name;
    GS::UniString description;
    API_PropertyCollectionType collectionType = API_PropertyUndefinedCollectionType;
    API_VariantType valueType = API_PropertyUndefinedValueType;
    API_PropertyMeasureType measureType = API_PropertyDefaultMeasureType;
    API_PropertyDefaultValue defaultValue;
    GS::Array<API_Guid> availability; // classification items the definition applies to
    GS::Array<API_SingleEnumerationVariant> possibleEnumValues;
    bool canValueBeEditable = false;
};

struct API_Property {
    API_PropertyDefinition definition;
    API_PropertyValue value;
    // True: the property has its definition's default value.
    bool isDefault = true;
    // True: value holds the property's value (also while isDefault is set).
    bool isEvaluated = false;
};

#endif
