/*
 * Checks the example builders of PropertyTestHelpers without a host: guids and names differ on
 * every call, the group and the definitions carry fixed name prefixes, a shared description and
 * null guids, each definition builder picks its own collection and value type, and the defaults
 * and multiple-choice entries hold fixed values. The definition builders run through one table, so
 * a fact shared by all of them is stated once.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PropertyTestHelpersExamples.h"

namespace {

using namespace PropertyTestHelpers;

// Compares the bytes of the UTF-8 form; compare stops at the end of a shorter text, so a text
// shorter than the prefix answers false.
bool startsWith(const GS::UniString& text, const std::string& prefix) {
    return text.ToUTF8().compare(0, prefix.size(), prefix) == 0;
}

TEST(ExampleBuilders, GuidsAndNamesAreNewEveryCall) {
    const API_Guid first = RandomGuid();
    const API_Guid second = RandomGuid();
    EXPECT_NE(first, APINULLGuid);
    EXPECT_NE(first, second);
    EXPECT_NE(GenearteUniqueName(), GenearteUniqueName());

    const API_PropertyGroup one = CreateExamplePropertyGroup();
    const API_PropertyGroup two = CreateExamplePropertyGroup();
    EXPECT_NE(one.name, two.name);
    EXPECT_TRUE(startsWith(one.name, "Property_Test Add-On Group - ")) << one.name.ToUTF8();
    EXPECT_EQ(one.groupType, API_PropertyCustomGroupType);
    // The group builder leaves the guid null; the next test sets one itself before building
    // definitions.
    EXPECT_EQ(one.guid, APINULLGuid);
}

struct BuilderCase {
    const char* what;
    // A plain function pointer, so each builder is named directly in the table; every builder
    // takes the group by value.
    API_PropertyDefinition (*build)(API_PropertyGroup);
    API_PropertyCollectionType collection;
    API_VariantType valueType;
};

TEST(ExampleBuilders, DefinitionsShareTheirStart) {
    API_PropertyGroup group = CreateExamplePropertyGroup();
    // A non-null group guid, so the groupGuid check below shows each builder copies it rather than
    // leaving it null.
    group.guid = RandomGuid();
    const std::vector<BuilderCase> cases = {
        {"bool", CreateExampleBoolPropertyDefinition, API_PropertySingleCollectionType,
         API_PropertyBooleanValueType},
        {"int", CreateExampleIntPropertyDefinition, API_PropertySingleCollectionType,
         API_PropertyIntegerValueType},
        {"string list", CreateExampleStringListPropertyDefinition, API_PropertyListCollectionType,
         API_PropertyStringValueType},
        {"multiple choice", CreateExampleStringMultiEnumPropertyDefinition,
         API_PropertyMultipleChoiceEnumerationCollectionType, API_PropertyStringValueType},
        {"expression", CreateExampleExpressionPropertyDefinition, API_PropertySingleCollectionType,
         API_PropertyStringValueType},
    };
    // Names are gathered as UTF-8; the set's size then shows that no two builders answered the
    // same name.
    std::set<std::string> names;
    for (const BuilderCase& c : cases) {
        const API_PropertyDefinition d = c.build(group);
        EXPECT_EQ(d.definitionType, API_PropertyCustomDefinitionType) << c.what;
        EXPECT_EQ(d.guid, APINULLGuid) << c.what;
        EXPECT_EQ(d.groupGuid, group.guid) << c.what;
        EXPECT_TRUE(startsWith(d.name, "Property_Test Add-On Definition - ")) << c.what;
        EXPECT_EQ(d.description.ToUTF8(), "An example property definition.") << c.what;
        EXPECT_EQ(d.collectionType, c.collection) << c.what;
        EXPECT_EQ(d.valueType, c.valueType) << c.what;
        EXPECT_EQ(d.measureType, API_PropertyDefaultMeasureType) << c.what;
        EXPECT_TRUE(d.availability.IsEmpty()) << c.what;
        EXPECT_EQ(d.defaultValue.basicValue.variantStatus, API_VariantStatusNormal) << c.what;
        names.insert(d.name.ToUTF8());
    }
    // Five cases must give five distinct names.
    EXPECT_EQ(names.size(), cases.size());
}

TEST(ExampleBuilders, DefaultValues) {
    // A default-constructed group is enough here: only the default value is read.
    const API_Variant boolDefault = CreateExampleBoolPropertyDefinition(API_PropertyGroup())
                                        .defaultValue.basicValue.singleVariant.variant;
    EXPECT_EQ(boolDefault.type, API_PropertyBooleanValueType);
    EXPECT_FALSE(boolDefault.boolValue);

    const API_Variant intDefault =
        CreateExampleIntPropertyDefinition(API_PropertyGroup()).defaultValue.basicValue.singleVariant.variant;
    EXPECT_EQ(intDefault.type, API_PropertyIntegerValueType);
    EXPECT_EQ(intDefault.intValue, 0);

    const API_PropertyDefinition list = CreateExampleStringListPropertyDefinition(API_PropertyGroup());
    // The list builder leaves the single variant undefined, the list empty and no possible values.
    EXPECT_EQ(list.defaultValue.basicValue.singleVariant.variant.type, API_PropertyUndefinedValueType);
    EXPECT_TRUE(list.defaultValue.basicValue.listVariant.variants.IsEmpty());
    EXPECT_TRUE(list.possibleEnumValues.IsEmpty());

    const API_PropertyDefinition expression = CreateExampleExpressionPropertyDefinition(API_PropertyGroup());
    EXPECT_TRUE(expression.defaultValue.hasExpression);
    // ASSERT, so the indexing below never reads past two entries.
    ASSERT_EQ(expression.defaultValue.propertyExpressions.GetSize(), 2u);
    EXPECT_EQ(expression.defaultValue.propertyExpressions[0].ToUTF8(), "1 + 1");
    EXPECT_EQ(expression.defaultValue.propertyExpressions[1].ToUTF8(), "CONCAT ( \"a\", \"b\" )");
    // With an expression the basic value is still a string variant, but an empty one.
    EXPECT_EQ(expression.defaultValue.basicValue.singleVariant.variant.type, API_PropertyStringValueType);
    EXPECT_TRUE(expression.defaultValue.basicValue.singleVariant.variant.uniStringValue.IsEmpty());
}

TEST(ExampleBuilders, MultipleChoiceKeysAreGuidsOfTheirOwn) {
    const API_PropertyDefinition fruit = CreateExampleStringMultiEnumPropertyDefinition(API_PropertyGroup());
    ASSERT_EQ(fruit.possibleEnumValues.GetSize(), 3u);
    const char* expected[] = {"Apple", "Pear", "Watermelon"};
    // Order counts: each key and display text is checked against the name at the same index.
    for (UIndex i = 0; i < 3; ++i) {
        const API_SingleEnumerationVariant& entry = fruit.possibleEnumValues[i];
        EXPECT_EQ(entry.keyVariant.type, API_PropertyGuidValueType);
        EXPECT_NE(entry.keyVariant.guidValue, APINULLGuid);
        EXPECT_EQ(entry.displayVariant.type, API_PropertyStringValueType);
        EXPECT_EQ(entry.displayVariant.uniStringValue.ToUTF8(), expected[i]);
    }
    // Neighbouring entries are checked for distinct keys.
    EXPECT_NE(fruit.possibleEnumValues[0].keyVariant.guidValue,
              fruit.possibleEnumValues[1].keyVariant.guidValue);
    EXPECT_NE(fruit.possibleEnumValues[1].keyVariant.guidValue,
              fruit.possibleEnumValues[2].keyVariant.guidValue);

    const GS::Array<API_SingleEnumerationVariant>& chosen =
        fruit.defaultValue.basicValue.multipleEnumVariant.variants;
    ASSERT_EQ(chosen.GetSize(), 1u);
    // The default choice refers to the first possible value by its very key guid and display text.
    EXPECT_EQ(chosen[0].keyVariant.guidValue, fruit.possibleEnumValues[0].keyVariant.guidValue);
    EXPECT_EQ(chosen[0].displayVariant.uniStringValue.ToUTF8(), "Apple");
}

} // namespace
