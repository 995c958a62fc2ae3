/*
 * Checks the text that ToString gives for single property variants and for whole properties. Small
 * builders make records with only the fields a case needs: variant sets the type, textVariant adds
 * a string, and property gives every property the name Colour and the string value type. Each
 * table test loops over pairs of input and expected UTF-8 text, and SCOPED_TRACE labels any
 * failure with the expected text. The last test shows how isDefault and isEvaluated together
 * choose between the definition's default and the property's own value, and which suffix follows.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PropertyTestHelpersExamples.h"
#include "PropertyText.h"

namespace {

using PropertyTestHelpers::ToString;

// Converting to UTF-8 lets the expectations be plain std::string literals, and gtest then prints
// both sides readably on a mismatch.
std::string utf8(const GS::UniString& text) {
    return text.ToUTF8();
}

// Only the type is set here. Each case then assigns the one value field that its type reads.
API_Variant variant(API_VariantType type) {
    API_Variant v;
    v.type = type;
    return v;
}

TEST(VariantText, ByValueType) {
    API_Variant integer = variant(API_PropertyIntegerValueType);
    integer.intValue = -42;
    API_Variant real = variant(API_PropertyRealValueType);
    real.doubleValue = 2.5;
    API_Variant text = variant(API_PropertyStringValueType);
    // Built with CC_UTF8 so that the non-ASCII character must come back unchanged through
    // ToString.
    text.uniStringValue = GS::UniString("Kalksandstein ü", CC_UTF8);
    API_Variant yes = variant(API_PropertyBooleanValueType);
    yes.boolValue = true;
    // No value is assigned to this one, yet the table expects it to give "0".
    API_Variant no = variant(API_PropertyBooleanValueType);
    API_Variant guid = variant(API_PropertyGuidValueType);
    // The GUID is given in lower case and is expected back in upper case with its hyphens.
    guid.guidValue = GSGuid2APIGuid(GS::Guid("ba2dfe04-e0e1-4e2b-84b9-5002a0af886e"));
    // The text fields are set too, so that a wrong branch would show.
    API_Variant unknown = text;
    // This type value is expected to take the fallback branch, which gives "Invalid Value".
    unknown.type = static_cast<API_VariantType>(6);
    API_Variant undefined = text;
    undefined.type = API_PropertyUndefinedValueType;

    // The order of the cases does not matter, because each one is checked on its own.
    const std::vector<std::pair<API_Variant, std::string>> cases = {
        {undefined, "Undefined Value"},
        {integer, "-42"},
        {real, "2.5"},
        {text, "Kalksandstein ü"},
        {yes, "1"},
        {no, "0"},
        {guid, "BA2DFE04-E0E1-4E2B-84B9-5002A0AF886E"},
        {unknown, "Invalid Value"},
    };
    for (const auto& c : cases) {
        // Names the failing case by its expected text, since the loop has no other label.
        SCOPED_TRACE(c.second);
        EXPECT_EQ(utf8(ToString(c.first)), c.second);
    }
}

API_Variant textVariant(const char* value) {
    API_Variant v = variant(API_PropertyStringValueType);
    // No encoding is given here, so only ASCII values are passed to this builder.
    v.uniStringValue = GS::UniString(value);
    return v;
}

// Because the name and value type are shared, the expected texts differ only after "Colour: " and
// in the suffix.
API_Property property(API_PropertyCollectionType collection, bool isDefault) {
    API_Property p;
    p.definition.name = GS::UniString("Colour");
    p.definition.collectionType = collection;
    p.definition.valueType = API_PropertyStringValueType;
    p.isDefault = isDefault;
    return p;
}

TEST(PropertyText, ByCollectionType) {
    API_Property single = property(API_PropertySingleCollectionType, false);
    single.value.singleVariant.variant = textVariant("red");

    API_Property emptyList = property(API_PropertyListCollectionType, false);
    // The copy is taken before the variants are added, so emptyList keeps an empty list and checks
    // the "[]" rendering.
    API_Property list = emptyList;
    list.value.listVariant.variants = {textVariant("red"), textVariant("blue")};

    API_Property choice = property(API_PropertySingleChoiceEnumerationCollectionType, false);
    // The key and the display variant differ so that the expected "green" shows that the display
    // variant is rendered, not the key.
    choice.value.singleEnumVariant.keyVariant = textVariant("key");
    choice.value.singleEnumVariant.displayVariant = textVariant("green");

    API_Property multiple = property(API_PropertyMultipleChoiceEnumerationCollectionType, false);
    for (const char* shown : {"red", "blue"}) {
        API_SingleEnumerationVariant entry;
        entry.keyVariant = textVariant("key");
        entry.displayVariant = textVariant(shown);
        multiple.value.multipleEnumVariant.variants.Push(entry);
    }

    // This keeps single's value and changes only the collection type. The expected text then drops
    // the name and writes "value" in lower case, unlike the variant fallback.
    API_Property undefinedCollection = single;
    undefinedCollection.definition.collectionType = API_PropertyUndefinedCollectionType;

    // Every property here has isDefault false, so each expected text ends in "(custom value)".
    const std::vector<std::pair<API_Property, std::string>> cases = {
        {single, "Colour: red (custom value)"},
        {emptyList, "Colour: [] (custom value)"},
        {list, "Colour: [red, blue] (custom value)"},
        {choice, "Colour: green (custom value)"},
        {multiple, "Colour: [red, blue] (custom value)"},
        {undefinedCollection, "Invalid value (custom value)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        EXPECT_EQ(utf8(ToString(c.first)), c.second);
    }
}

TEST(PropertyText, DefaultShowsTheDefinitionsValueUntilEvaluated) {
    API_Property fruit;
    fruit.definition =
        PropertyTestHelpers::CreateExampleStringMultiEnumPropertyDefinition(API_PropertyGroup());
    fruit.isDefault = true;
    fruit.isEvaluated = false;
    // The property's own value is the second enumeration entry. While the property is unevaluated,
    // the expected text shows the definition's default, Apple, and not this Pear.
    fruit.value.multipleEnumVariant.variants = {fruit.definition.possibleEnumValues[1]};
    const std::string name = utf8(fruit.definition.name);
    EXPECT_EQ(utf8(ToString(fruit)), name + ": [Apple] (default value)");

    fruit.isEvaluated = true;
    // Once the property is evaluated, its own value is shown, but the suffix still follows
    // isDefault.
    EXPECT_EQ(utf8(ToString(fruit)), name + ": [Pear] (default value)");

    fruit.isDefault = false;
    fruit.isEvaluated = false;
    // With isDefault false, the own value is shown even though isEvaluated is false again.
    EXPECT_EQ(utf8(ToString(fruit)), name + ": [Pear] (custom value)");
}

} // namespace
