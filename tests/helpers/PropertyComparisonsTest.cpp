/*
 * Pins down the equality operators and Equals overloads of PropertyComparisons over API variants,
 * property values, default values, groups, definitions and properties. The small builders set a
 * variant's type and only the field that type uses. The variant cases are checked both ways round,
 * so a comparison that depends on argument order fails. The rules shown: undefined or unknown
 * variants equal nothing, not even themselves; values compare only under the normal status; and
 * the collection type or the expression flag chooses which part of a value is compared.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PropertyComparisons.h"
#include "PropertyTestHelpersExamples.h"

namespace {

// Only the type is set; every other field keeps what API_Variant's construction gives it.
API_Variant variant(API_VariantType type) {
    API_Variant v;
    v.type = type;
    return v;
}
API_Variant integer(Int32 value) {
    API_Variant v = variant(API_PropertyIntegerValueType);
    v.intValue = value;
    return v;
}
API_Variant real(double value) {
    API_Variant v = variant(API_PropertyRealValueType);
    v.doubleValue = value;
    return v;
}
API_Variant text(const char* value) {
    API_Variant v = variant(API_PropertyStringValueType);
    v.uniStringValue = GS::UniString(value);
    return v;
}
API_Variant boolean(bool value) {
    API_Variant v = variant(API_PropertyBooleanValueType);
    v.boolValue = value;
    return v;
}
// The built guids differ only in the last byte, so a comparison that skipped any byte would show.
API_Variant guid(UChar lastByte) {
    API_Variant v = variant(API_PropertyGuidValueType);
    v.guidValue = {0x12345678, 0x9abc, 0x4def, 0x80, 0x01, {1, 2, 3, 4, 5, lastByte}};
    return v;
}

struct VariantCase {
    const char* what;
    API_Variant left;
    API_Variant right;
    bool equal;
};

TEST(VariantEquality, FollowsTheValueType) {
    // volatile forces the addition at run time in doubles: 0.1 + 0.2 gives 0.30000000000000004,
    // not 0.3, so an exact comparison answers false.
    volatile double tenth = 0.1; // kept from being folded at compile time
    API_Variant otherType = integer(3);
    // An integer stamped with a type the builders never use; the table expects it unequal even to
    // itself.
    otherType.type = static_cast<API_VariantType>(6);
    API_Variant sameIntWrongType = integer(5);
    // Both sides hold intValue 5, but this one is typed real, so equality must read the type
    // before any field.
    sameIntWrongType.type = API_PropertyRealValueType;
    // The reals follow double ==: +0 equals -0, and NaN equals no NaN.
    const std::vector<VariantCase> cases = {
        {"undefined", variant(API_PropertyUndefinedValueType), variant(API_PropertyUndefinedValueType),
         false},
        {"unknown type", otherType, otherType, false},
        {"integers equal", integer(5), integer(5), true},
        {"integers differ", integer(5), integer(-5), false},
        {"type decides before the fields", integer(5), sameIntWrongType, false},
        {"0.1 + 0.2 is not 0.3", real(tenth + 0.2), real(0.3), false},
        {"+0 is -0", real(0.0), real(-0.0), true},
        {"NaN is nothing", real(std::nan("")), real(std::nan("")), false},
        {"reals equal", real(2.5), real(2.5), true},
        {"texts equal", text("Ziegel"), text("Ziegel"), true},
        {"texts differ in case", text("Ziegel"), text("ziegel"), false},
        {"Booleans equal", boolean(true), boolean(true), true},
        {"Booleans differ", boolean(true), boolean(false), false},
        {"guids equal", guid(6), guid(6), true},
        {"guids differ in the last byte", guid(6), guid(7), false},
    };
    for (const VariantCase& c : cases) {
        // Each case both ways, so an operator that read only the left side's type would be caught.
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
        EXPECT_EQ(c.right == c.left, c.equal) << c.what << " (swapped)";
    }
    // A variant left as constructed is unequal to itself, like the undefined case above.
    const API_Variant undefined;
    EXPECT_FALSE(undefined == undefined);
}

TEST(VariantEquality, ListsAndEnumerationsCompareIndexByIndex) {
    API_ListVariant ab;
    // Lists are ordered: the same texts in another order, or fewer entries, are unequal, while two
    // empty lists are equal.
    ab.variants = {text("a"), text("b")};
    API_ListVariant ba;
    ba.variants = {text("b"), text("a")};
    API_ListVariant a;
    a.variants = {text("a")};
    EXPECT_TRUE(ab == ab);
    EXPECT_FALSE(ab == ba);
    EXPECT_FALSE(ab == a);
    EXPECT_TRUE(API_ListVariant() == API_ListVariant());

    API_SingleEnumerationVariant apple;
    apple.keyVariant = guid(1);
    apple.displayVariant = text("Apple");
    API_SingleEnumerationVariant sameKeyOtherText = apple;
    sameKeyOtherText.displayVariant = text("Pear");
    EXPECT_TRUE(apple == apple);
    // An enumeration entry compares its display text as well as its key.
    EXPECT_FALSE(apple == sameKeyOtherText);

    API_MultipleEnumerationVariant one;
    one.variants = {apple};
    API_MultipleEnumerationVariant two;
    two.variants = {apple, sameKeyOtherText};
    EXPECT_TRUE(one == one);
    // The lists differ in length, one entry against two.
    EXPECT_FALSE(one == two);
}

// Status defaults to normal, the only status under which the variant is compared.
API_PropertyValue singleValue(const API_Variant& v, API_VariantStatus status = API_VariantStatusNormal) {
    API_PropertyValue value;
    value.singleVariant.variant = v;
    value.variantStatus = status;
    return value;
}

TEST(PropertyValueEquality, VariantsCountOnlyUnderStatusTwo) {
    // Under null or user-undefined status the variants are ignored: an integer and a text count as
    // equal.
    for (API_VariantStatus status : {API_VariantStatusNull, API_VariantStatusUserUndefined}) {
        EXPECT_TRUE(Equals(singleValue(integer(1), status), singleValue(text("x"), status),
                           API_PropertySingleCollectionType))
            << status;
    }
    // Different statuses are unequal even with the same variant.
    EXPECT_FALSE(Equals(singleValue(integer(1), API_VariantStatusNull), singleValue(integer(1)),
                        API_PropertySingleCollectionType));
    // The normal status still needs defined variants: two undefined ones are unequal.
    EXPECT_FALSE(Equals(singleValue(variant(API_PropertyUndefinedValueType)),
                        singleValue(variant(API_PropertyUndefinedValueType)),
                        API_PropertySingleCollectionType));
    EXPECT_TRUE(Equals(singleValue(integer(1)), singleValue(integer(1)), API_PropertySingleCollectionType));
}

TEST(PropertyValueEquality, CollectionTypeChoosesTheVariant) {
    API_PropertyValue left = singleValue(integer(1));
    API_PropertyValue right = singleValue(integer(2));
    // Same list but different single variants, so each collection type shows which variant it
    // reads.
    left.listVariant.variants = {text("same")};
    right.listVariant.variants = {text("same")};
    EXPECT_FALSE(Equals(left, right, API_PropertySingleCollectionType));
    EXPECT_TRUE(Equals(left, right, API_PropertyListCollectionType));
    // The enumeration variants of both are new records: their undefined variants equal nothing.
    EXPECT_FALSE(Equals(left, right, API_PropertySingleChoiceEnumerationCollectionType));
    // The multiple enumeration lists are empty on both sides and so compare equal.
    EXPECT_TRUE(Equals(left, right, API_PropertyMultipleChoiceEnumerationCollectionType));
    // An undefined collection type answers unequal even for a value against itself.
    EXPECT_FALSE(Equals(left, left, API_PropertyUndefinedCollectionType));
}

TEST(DefaultValueEquality, ExpressionsReplaceTheBasicValue) {
    API_PropertyDefaultValue onePlusOneFirst;
    onePlusOneFirst.hasExpression = true;
    onePlusOneFirst.propertyExpressions = {GS::UniString("1 + 1"), GS::UniString("2")};
    API_PropertyDefaultValue twoFirst = onePlusOneFirst;
    twoFirst.propertyExpressions = {GS::UniString("2"), GS::UniString("1 + 1")};
    // Expressions compare index by index, so the same two in another order are unequal.
    EXPECT_FALSE(Equals(onePlusOneFirst, twoFirst, API_PropertySingleCollectionType));

    API_PropertyDefaultValue otherBasic = onePlusOneFirst;
    otherBasic.basicValue = singleValue(integer(9));
    // With hasExpression set the basic value is not compared, so the integer 9 changes nothing.
    EXPECT_TRUE(Equals(onePlusOneFirst, otherBasic, API_PropertySingleCollectionType));

    API_PropertyDefaultValue plain;
    plain.basicValue = singleValue(integer(4));
    API_PropertyDefaultValue plainOtherExpressions = plain;
    plainOtherExpressions.propertyExpressions = {GS::UniString("1 + 1")};
    // Without the flag the expressions are ignored and only the basic value counts.
    EXPECT_TRUE(Equals(plain, plainOtherExpressions, API_PropertySingleCollectionType));
    API_PropertyDefaultValue flagged = plainOtherExpressions;
    flagged.hasExpression = true;
    // The flag itself is compared.
    EXPECT_FALSE(Equals(plainOtherExpressions, flagged, API_PropertySingleCollectionType));
}

TEST(GroupEquality, GroupTypeIsNotCompared) {
    API_PropertyGroup left = PropertyTestHelpers::CreateExamplePropertyGroup();
    API_PropertyGroup right = left;
    // groupType is not compared; the name and the guid are.
    right.groupType = API_PropertyStaticBuiltInGroupType;
    EXPECT_TRUE(left == right);
    right.name = GS::UniString("other");
    EXPECT_FALSE(left == right);
    right = left;
    right.guid = PropertyTestHelpers::RandomGuid();
    EXPECT_FALSE(left == right);
}

TEST(DefinitionEquality, EveryComparedFieldCounts) {
    const API_PropertyDefinition base = PropertyTestHelpers::CreateExampleStringMultiEnumPropertyDefinition(
        PropertyTestHelpers::CreateExamplePropertyGroup());
    ASSERT_TRUE(base == base);

    API_PropertyDefinition uncompared = base;
    // definitionType and canValueBeEditable are not compared, so changing both keeps equality.
    uncompared.definitionType = API_PropertyStaticBuiltInDefinitionType;
    uncompared.canValueBeEditable = !base.canValueBeEditable;
    EXPECT_TRUE(base == uncompared);

    // Each change alters one compared field of a copy; any change that kept equality would fail
    // under its label.
    const std::vector<std::pair<const char*, std::function<void(API_PropertyDefinition&)>>> changes = {
        {"guid", [](API_PropertyDefinition& d) { d.guid = PropertyTestHelpers::RandomGuid(); }},
        {"group guid", [](API_PropertyDefinition& d) { d.groupGuid = PropertyTestHelpers::RandomGuid(); }},
        {"name", [](API_PropertyDefinition& d) { d.name = GS::UniString("other"); }},
        {"description", [](API_PropertyDefinition& d) { d.description = GS::UniString("other"); }},
        {"collection type",
         [](API_PropertyDefinition& d) { d.collectionType = API_PropertyListCollectionType; }},
        {"value type", [](API_PropertyDefinition& d) { d.valueType = API_PropertyIntegerValueType; }},
        {"measure type", [](API_PropertyDefinition& d) { d.measureType = API_PropertyLengthMeasureType; }},
        {"default value",
         [](API_PropertyDefinition& d) { d.defaultValue.basicValue.multipleEnumVariant.variants.Clear(); }},
        {"availability",
         [](API_PropertyDefinition& d) { d.availability.Push(PropertyTestHelpers::RandomGuid()); }},
        {"enumeration order", [](API_PropertyDefinition& d) { d.possibleEnumValues.Reverse(); }},
        {"enumeration key",
         [](API_PropertyDefinition& d) {
             // Index 2 exists: the multiple-choice example has three possible values.
             d.possibleEnumValues[2].keyVariant.guidValue = PropertyTestHelpers::RandomGuid();
         }},
    };
    for (const auto& change : changes) {
        API_PropertyDefinition changed = base;
        change.second(changed);
        EXPECT_FALSE(base == changed) << change.first;
    }
}

TEST(PropertyEquality, ValuesCountOnlyForCustomValues) {
    API_Property left;
    left.definition = PropertyTestHelpers::CreateExampleIntPropertyDefinition(API_PropertyGroup());
    // With isDefault on both sides, neither the value nor isEvaluated is compared.
    left.isDefault = true;
    left.value = singleValue(integer(1));
    API_Property right = left;
    right.value = singleValue(text("anything"));
    right.isEvaluated = !left.isEvaluated;
    EXPECT_TRUE(left == right);

    left.isDefault = false;
    right.isDefault = false;
    // Once both are custom values, the values count.
    EXPECT_FALSE(left == right);
    right.value = left.value;
    EXPECT_TRUE(left == right);

    right.isDefault = true;
    // isDefault itself is compared.
    EXPECT_FALSE(left == right);

    right = left;
    // The definition counts whatever the values are.
    right.definition.name = GS::UniString("other");
    EXPECT_FALSE(left == right);
}

} // namespace
