// Property groups and definitions with their name rules, availability by
// classification item, and element property values.
#include "APIErrors.h"
#include "ApiHelpers.h"
#include "InProcessAddon.h"

using namespace hosttest;

namespace {

// The fixture builds on BoundHostTest, so these API calls reach the in-process host. Each helper
// that changes the project does so inside its own undoable step.
class PropertiesTest : public BoundHostTest {
protected:
    // group is captured by reference so the guid written back by the create call is returned. A
    // failure is only recorded by EXPECT; the group is returned anyway.
    API_PropertyGroup makeGroup(const char* name) {
        API_PropertyGroup group;
        group.name = GS::UniString(name, CC_UTF8);
        EXPECT_EQ(inStep([&] { return ACAPI_Property_CreatePropertyGroup(group); }), NoError);
        return group;
    }

    // Builds a single-value text definition whose default variant type matches its value type. It
    // has no guid; creating it assigns one.
    static API_PropertyDefinition textDefinition(const API_PropertyGroup& group, const char* name) {
        API_PropertyDefinition definition;
        definition.groupGuid = group.guid;
        definition.name = GS::UniString(name, CC_UTF8);
        definition.collectionType = API_PropertySingleCollectionType;
        definition.valueType = API_PropertyStringValueType;
        definition.defaultValue.basicValue.singleVariant.variant.type = API_PropertyStringValueType;
        return definition;
    }

    // The flags are set as a given value reads back: not default, and evaluated.
    static API_Property textProperty(const API_PropertyDefinition& definition, const char* text) {
        API_Property property;
        property.definition = definition;
        property.value.singleVariant.variant.type = API_PropertyStringValueType;
        property.value.singleVariant.variant.uniStringValue = GS::UniString(text, CC_UTF8);
        property.isDefault = false;
        property.isEvaluated = true;
        return property;
    }

    // If createWall fails, the result stays APINULLGuid.
    API_Guid makeWall() {
        API_Guid wall = APINULLGuid;
        EXPECT_EQ(inStep([&] { return createWall(&wall); }), NoError);
        return wall;
    }

    // The classification item of an element.
    API_Guid itemOf(const API_Guid& element) {
        // Only the second GUID of the first pair is used; an empty list gives APINULLGuid.
        GS::Array<GS::Pair<API_Guid, API_Guid>> pairs;
        EXPECT_EQ(ACAPI_Element_GetClassificationItems(element, pairs), NoError);
        return pairs.IsEmpty() ? APINULLGuid : pairs[0].second;
    }
};

// A reused group name is refused, a default-made group is not found, and the refused duplicate
// adds nothing, so the list holds one group.
TEST_F(PropertiesTest, GroupsAreCreatedWithANewGuidAndAUniqueName) {
    const API_PropertyGroup group = makeGroup("Kavrel Uston Property Group Innenwand");
    EXPECT_NE(group.guid, APINULLGuid);
    API_PropertyGroup same;
    same.name = group.name;
    EXPECT_EQ(inStep([&] { return ACAPI_Property_CreatePropertyGroup(same); }), APIERR_NAMEALREADYUSED);

    API_PropertyGroup read;
    read.guid = group.guid;
    ASSERT_EQ(ACAPI_Property_GetPropertyGroup(read), NoError);
    EXPECT_EQ(read.name, group.name);
    API_PropertyGroup missing;
    // A default-made group carries no known guid, so the lookup answers APIERR_BADID.
    EXPECT_EQ(ACAPI_Property_GetPropertyGroup(missing), APIERR_BADID);

    GS::Array<API_PropertyGroup> groups;
    ASSERT_EQ(ACAPI_Property_GetPropertyGroups(groups), NoError);
    EXPECT_EQ(groups.GetSize(), 1u);
}

// A name may be used once per group: a repeat in First is refused, but the same name in Second is
// accepted.
TEST_F(PropertiesTest, DefinitionNamesAreUniqueWithinTheirGroup) {
    const API_PropertyGroup first = makeGroup("First");
    const API_PropertyGroup second = makeGroup("Second");
    API_PropertyDefinition definition = textDefinition(first, "Herausgeber");
    ASSERT_EQ(inStep([&] { return ACAPI_Property_CreatePropertyDefinition(definition); }), NoError);
    EXPECT_NE(definition.guid, APINULLGuid);

    API_PropertyDefinition again = textDefinition(first, "Herausgeber");
    EXPECT_EQ(inStep([&] { return ACAPI_Property_CreatePropertyDefinition(again); }), APIERR_NAMEALREADYUSED);
    // Pins the number the host uses for this error, read as Int32.
    EXPECT_EQ(static_cast<Int32>(APIERR_NAMEALREADYUSED), -2130312988);
    API_PropertyDefinition elsewhere = textDefinition(second, "Herausgeber");
    EXPECT_EQ(inStep([&] { return ACAPI_Property_CreatePropertyDefinition(elsewhere); }), NoError);

    // A default group gives the definition no group guid, which answers APIERR_BADID; an undefined
    // collection type answers APIERR_BADPARS.
    API_PropertyDefinition orphan = textDefinition(API_PropertyGroup(), "No group");
    EXPECT_EQ(inStep([&] { return ACAPI_Property_CreatePropertyDefinition(orphan); }), APIERR_BADID);
    API_PropertyDefinition untyped = textDefinition(first, "Untyped");
    untyped.collectionType = API_PropertyUndefinedCollectionType;
    EXPECT_EQ(inStep([&] { return ACAPI_Property_CreatePropertyDefinition(untyped); }), APIERR_BADPARS);

    GS::Array<API_PropertyDefinition> definitions;
    ASSERT_EQ(ACAPI_Property_GetPropertyDefinitions(first.guid, definitions), NoError);
    ASSERT_EQ(definitions.GetSize(), 1u);
    EXPECT_EQ(definitions[0].guid, definition.guid);
    // APINULLGuid asks for the definitions of all groups: one in First plus one in Second. The
    // count of 2, not 3, shows the array is replaced, not appended to.
    ASSERT_EQ(ACAPI_Property_GetPropertyDefinitions(APINULLGuid, definitions), NoError);
    EXPECT_EQ(definitions.GetSize(), 2u);
}

TEST_F(PropertiesTest, ARenameToATakenNameIsRefused) {
    const API_PropertyGroup group = makeGroup("Group");
    API_PropertyDefinition a = textDefinition(group, "A");
    API_PropertyDefinition b = textDefinition(group, "B");
    // The result of creating a is not checked; only b's result decides the step.
    ASSERT_EQ(inStep([&] {
                  ACAPI_Property_CreatePropertyDefinition(a);
                  return ACAPI_Property_CreatePropertyDefinition(b);
              }),
              NoError);
    // A change is matched by guid: renaming b to "A" clashes with a, and C was never created, so
    // it has no known guid.
    b.name = "A";
    EXPECT_EQ(inStep([&] { return ACAPI_Property_ChangePropertyDefinition(b); }), APIERR_NAMEALREADYUSED);
    API_PropertyDefinition unknown = textDefinition(group, "C");
    EXPECT_EQ(inStep([&] { return ACAPI_Property_ChangePropertyDefinition(unknown); }), APIERR_BADID);
}

// A new definition applies to no classification item. The wall therefore lacks it, and setting a
// value fails until the wall's item is added to the availability list.
TEST_F(PropertiesTest, ADefinitionAppliesToElementsOfTheItemsInItsAvailability) {
    const API_Guid wall = makeWall();
    const API_PropertyGroup group = makeGroup("Group");
    API_PropertyDefinition definition = textDefinition(group, "Herausgeber");
    ASSERT_EQ(inStep([&] { return ACAPI_Property_CreatePropertyDefinition(definition); }), NoError);

    EXPECT_FALSE(ACAPI_Element_IsPropertyDefinitionAvailable(wall, definition.guid));
    EXPECT_EQ(inStep([&] { return ACAPI_Element_SetProperty(wall, textProperty(definition, "x")); }),
              APIERR_BADPARS);

    // itemOf reads the wall's current item; pushing it makes the definition apply to elements of
    // that item.
    definition.availability.Push(itemOf(wall));
    ASSERT_EQ(inStep([&] { return ACAPI_Property_ChangePropertyDefinition(definition); }), NoError);
    EXPECT_TRUE(ACAPI_Element_IsPropertyDefinitionAvailable(wall, definition.guid));
    GS::Array<API_PropertyDefinition> definitions;
    ASSERT_EQ(ACAPI_Element_GetPropertyDefinitions(wall, API_PropertyDefinitionFilter_All, definitions),
              NoError);
    EXPECT_EQ(definitions.GetSize(), 1u);

    // The value written in a step reads back unchanged, not default, and with its definition's
    // name.
    ASSERT_EQ(
        inStep([&] { return ACAPI_Element_SetProperty(wall, textProperty(definition, "Kavrel-Uston")); }),
        NoError);
    API_Property read;
    ASSERT_EQ(ACAPI_Element_GetPropertyValue(wall, definition.guid, read), NoError);
    EXPECT_FALSE(read.isDefault);
    EXPECT_EQ(read.value.singleVariant.variant.uniStringValue.ToUTF8(), "Kavrel-Uston");
    EXPECT_EQ(read.definition.name.ToUTF8(), "Herausgeber");
}

// AddProperty makes the definition apply only to the listed elements, leaving the other wall
// untouched.
TEST_F(PropertiesTest, AddPropertyMakesTheDefinitionApplyToThoseElements) {
    const API_Guid wall = makeWall();
    const API_Guid other = makeWall();
    const API_PropertyGroup group = makeGroup("Group");
    API_PropertyDefinition definition = textDefinition(group, "Name");
    ASSERT_EQ(inStep([&] { return ACAPI_Property_CreatePropertyDefinition(definition); }), NoError);

    API_Property property; // a new record: default flag set
    property.definition = definition;
    ASSERT_EQ(inStep([&] { return ACAPI_ElementList_AddProperty(property, GS::Array<API_Guid>({wall})); }),
              NoError);
    EXPECT_TRUE(ACAPI_Element_IsPropertyDefinitionAvailable(wall, definition.guid));
    EXPECT_FALSE(ACAPI_Element_IsPropertyDefinitionAvailable(other, definition.guid));
    API_Property read;
    ASSERT_EQ(ACAPI_Element_GetPropertyValue(wall, definition.guid, read), NoError);
    // A record made with its default flag set reads back as default.
    EXPECT_TRUE(read.isDefault);

    // One unknown guid in the list refuses the whole call, so other does not gain the definition
    // either.
    const GS::Array<API_Guid> withUnknown({other, APINULLGuid});
    EXPECT_EQ(inStep([&] { return ACAPI_ElementList_AddProperty(property, withUnknown); }), APIERR_BADID);
    EXPECT_FALSE(ACAPI_Element_IsPropertyDefinitionAvailable(other, definition.guid)); // all or nothing
}

// The first call fails only on the value type. The second call has both a wrong type and no guid
// yet answers APIERR_BADID, so the guid is checked before the type.
TEST_F(PropertiesTest, AValueMustBeOfTheDefinitionsType) {
    const API_Guid wall = makeWall();
    const API_PropertyGroup group = makeGroup("Group");
    API_PropertyDefinition definition = textDefinition(group, "Text");
    definition.availability.Push(itemOf(wall));
    ASSERT_EQ(inStep([&] { return ACAPI_Property_CreatePropertyDefinition(definition); }), NoError);
    API_Property property = textProperty(definition, "text");
    property.value.singleVariant.variant.type = API_PropertyIntegerValueType;
    EXPECT_EQ(inStep([&] { return ACAPI_Element_SetProperty(wall, property); }), APIERR_BADPARS);
    property.definition.guid = APINULLGuid;
    EXPECT_EQ(inStep([&] { return ACAPI_Element_SetProperty(wall, property); }), APIERR_BADID);
}

} // namespace
