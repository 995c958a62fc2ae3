/*
 * Tests the property-group step, the helper records for groups and definitions, the element
 * category gate and the assertion helper against the simulated host. makeGroup runs
 * createPropertyGroup as one step, which leaves its result in globalPropGroup. The tests then
 * compare that global, the groups in the project and the debug log. Injected faults show how each
 * refused host call shapes the group record. GetElemCategoryValue walks the project's categories,
 * and DebugAssertNoError raises an alert and throws on any code other than NoError.
 */
#include "ImportHostFixture.h"

#include "ElemCategory.h"
#include "ExceptionFields.h"
#include "GSException.hpp"
#include "Globals.h"
#include "PropertyGroup.h"
#include "PropertyTestHelpers.h"

namespace {

const std::string groupPrefix = "Kavrel Uston Property Group ";
// The literal is split so that the hex escape does not take the following 'e', which is a hex
// digit, into its value.
const std::string aussenwand = "Au\xC3\x9F"
                               "enwand";

class PropertiesTest : public ImportHostTest {
protected:
    void makeGroup(const std::string& constructionName) {
        // c_str() stays valid for the whole call, because inStep runs the lambda before returning.
        inStep([&] { createPropertyGroup(constructionName.c_str()); });
    }

    // Collects every group whose UTF-8 name matches exactly, so that duplicates can be counted.
    std::vector<API_PropertyGroup> groupsNamed(const std::string& name) {
        std::vector<API_PropertyGroup> found;
        for (const API_PropertyGroup& group : project().properties.allGroups()) {
            if (group.name.ToUTF8() == name) {
                found.push_back(group);
            }
        }
        return found;
    }

    // A wall of the seed project's classification, made by the host alone.
    API_Guid addWall() {
        hostsim::StoredElement wall;
        // The record is zeroed, so every field not set below reads as zero.
        std::memset(&wall.record, 0, sizeof wall.record);
        wall.record.header.typeID = API_WallID;
        wall.record.header.guid = host().guids().next();
        // Each category gets its first value, so the wall has a value in every category.
        for (const hostsim::Category& category : project().categories.all()) {
            wall.categoryValues[category.guid] = category.values.front().guid;
        }
        return project().elements.add(wall).guid();
    }
};

TEST(PropertyTestHelpersTest, TheGroupRecordIsACustomGroupNamedAfterTheConstruction) {
    const API_PropertyGroup group = PropertyTestHelpers::CreatePropertyGroup(aussenwand.c_str());
    EXPECT_EQ(group.groupType, API_PropertyCustomGroupType);
    // The helper leaves the guid null and the host is left to assign it.
    EXPECT_EQ(group.guid, APINULLGuid);
    EXPECT_EQ(group.name.ToUTF8(), groupPrefix + aussenwand);
}

TEST(PropertyTestHelpersTest, TheDefinitionIsASingleTextWithoutAvailability) {
    API_PropertyGroup group;
    // Any well-formed guid will do. The test only checks that the definition copies it as its
    // group guid.
    group.guid = GSGuid2APIGuid(GS::Guid("{11111111-2222-3333-4444-555555555555}"));
    const API_PropertyDefinition definition = PropertyTestHelpers::CreateProperty(group, "W\xC3\xA4rme");
    EXPECT_EQ(definition.definitionType, API_PropertyCustomDefinitionType);
    EXPECT_EQ(definition.guid, APINULLGuid);
    EXPECT_EQ(definition.groupGuid, group.guid);
    EXPECT_EQ(definition.name.ToUTF8(), "W\xC3\xA4rme");
    EXPECT_EQ(definition.description.ToUTF8(), "Custom property set by Layerwright");
    EXPECT_EQ(definition.collectionType, API_PropertySingleCollectionType);
    EXPECT_EQ(definition.valueType, API_PropertyStringValueType);
    EXPECT_EQ(definition.measureType, API_PropertyDefaultMeasureType);
    EXPECT_FALSE(definition.defaultValue.hasExpression);
    EXPECT_TRUE(definition.defaultValue.propertyExpressions.IsEmpty());
    const API_PropertyValue& basic = definition.defaultValue.basicValue;
    EXPECT_EQ(basic.singleVariant.variant.type, API_PropertyStringValueType);
    EXPECT_TRUE(basic.singleVariant.variant.uniStringValue.IsEmpty());
    EXPECT_EQ(basic.variantStatus, API_VariantStatusNormal);
    EXPECT_TRUE(definition.availability.IsEmpty());
    EXPECT_TRUE(definition.possibleEnumValues.IsEmpty());
}

TEST_F(PropertiesTest, AGroupIsCreatedOnceAndFoundAfterwards) {
    makeGroup(aussenwand);
    ASSERT_EQ(groupsNamed(groupPrefix + aussenwand).size(), 1u);
    const API_Guid created = groupsNamed(groupPrefix + aussenwand).front().guid;
    EXPECT_EQ(globalPropGroup.guid, created);
    EXPECT_EQ(debugLinesFrom("createPropertyGroup"),
              (std::vector<std::string>{"createPropertyGroup", "group does not exist! creating it!",
                                        "property group created !!!"}));

    // The global and the log are cleared, so the second call can only get the group by finding it,
    // and its log can be compared in full.
    globalPropGroup = API_PropertyGroup{};
    host().reports().clear();
    makeGroup(aussenwand);
    EXPECT_EQ(groupsNamed(groupPrefix + aussenwand).size(), 1u);
    EXPECT_EQ(globalPropGroup.guid, created);
    EXPECT_EQ(globalPropGroup.name.ToUTF8(), groupPrefix + aussenwand);
    // The "exists" line names the construction without the group prefix.
    EXPECT_EQ(debugLines(),
              (std::vector<std::string>{"createPropertyGroup", "group exists! type is: " + aussenwand,
                                        "existing group get success!"}));
}

TEST_F(PropertiesTest, OfTwoGroupsOfTheNameTheLaterInTheHostsListIsUsed) {
    API_PropertyGroup first = PropertyTestHelpers::CreatePropertyGroup("Decken");
    first.guid = host().guids().next();
    API_PropertyGroup second = first;
    second.guid = host().guids().next();
    project().properties.addGroup(first);
    // Two groups with the same name are added in order. The step keeps the last match, so the
    // second guid wins.
    project().properties.addGroup(second);
    makeGroup("Decken");
    EXPECT_EQ(globalPropGroup.guid, second.guid);
}

TEST_F(PropertiesTest, AnUnreadableGroupListCreatesTheGroup) {
    // A group list that cannot be read counts as "not found", and a new group is created.
    host().injectFault("ACAPI_Property_GetPropertyGroups", APIERR_GENERAL);
    makeGroup("Steildach");
    EXPECT_TRUE(logged("group does not exist! creating it!"));
    EXPECT_EQ(groupsNamed(groupPrefix + "Steildach").size(), 1u);
}

TEST_F(PropertiesTest, ARefusedGroupLeavesTheNewRecordWithANullGuid) {
    host().injectFault("ACAPI_Property_CreatePropertyGroup", APIERR_GENERAL);
    makeGroup("Steildach");
    EXPECT_TRUE(logged("property group create error: " + std::to_string(APIERR_GENERAL)));
    // When the host refuses, the record keeps its new name but no guid.
    EXPECT_EQ(globalPropGroup.guid, APINULLGuid);
    EXPECT_EQ(globalPropGroup.name.ToUTF8(), groupPrefix + "Steildach");
}

TEST_F(PropertiesTest, AFoundGroupThatCannotBeReadBackKeepsItsGuid) {
    makeGroup("Innenwand");
    const API_Guid guid = globalPropGroup.guid;
    // The global is filled with a different name so that a failed read-back shows which fields
    // were changed.
    globalPropGroup = PropertyTestHelpers::CreatePropertyGroup("before");
    host().injectFault("ACAPI_Property_GetPropertyGroup", APIERR_BADID);
    makeGroup("Innenwand");
    EXPECT_TRUE(logged("get group error " + std::to_string(APIERR_BADID)));
    // The guid comes from the found group, while the name stays from the earlier record.
    EXPECT_EQ(globalPropGroup.guid, guid);
    EXPECT_EQ(globalPropGroup.name.ToUTF8(), groupPrefix + "before");
}

TEST_F(PropertiesTest, TheCategoryGateAnswersTheLastReadOrTheListsFailure) {
    const API_Guid wall = addWall();
    API_ElemCategoryValue value;
    EXPECT_EQ(GetElemCategoryValue(wall, value), NoError);
    // The value handed back is the one read for the last category.
    EXPECT_EQ(value.category.guid, project().categories.all().back().guid);

    // Only an earlier read fails: the last one decides.
    hostsim::StoredElement* stored = project().elements.find(wall);
    // Removing the first category's value only fails an earlier read, and the last read still
    // succeeds.
    stored->categoryValues.erase(project().categories.all().front().guid);
    EXPECT_EQ(GetElemCategoryValue(wall, value), NoError);

    stored->categoryValues.erase(project().categories.all().back().guid);
    EXPECT_EQ(GetElemCategoryValue(wall, value), APIERR_BADID);

    // A failing category list is returned as it stands.
    host().injectFault("ACAPI_Database", APIERR_GENERAL);
    EXPECT_EQ(GetElemCategoryValue(wall, value), APIERR_GENERAL);
}

TEST_F(PropertiesTest, WithoutCategoriesTheGateAnswersNoErrorAndReadsNothing) {
    project().categories = hostsim::CategorySet();
    // With no categories, no value is read, so the injected fault never fires and NoError comes
    // back.
    host().injectFault("ACAPI_Element_GetCategoryValue", APIERR_GENERAL);
    API_ElemCategoryValue value;
    EXPECT_EQ(GetElemCategoryValue(addWall(), value), NoError);
    EXPECT_EQ(value.guid, APINULLGuid);
}

TEST_F(PropertiesTest, NoErrorAssertsNothing) {
    // NoError neither throws nor shows an alert.
    EXPECT_NO_THROW(PropertyTestHelpers::DebugAssertNoError(NoError, "call ()", "File.cpp", 12, "f"));
    EXPECT_TRUE(host().reports().texts(hostsim::ReportKind::Alert).empty());
}

TEST_F(PropertiesTest, AnErrorShowsTheAssertionAlertAndThrows) {
    try {
        // The alert joins the call text, the code's name and "file:line". The function name "f"
        // appears in neither the alert nor the exception message.
        PropertyTestHelpers::DebugAssertNoError(APIERR_BADID, "call (a, b)", "Src/File.cpp", 4711, "f");
        FAIL() << "no exception";
    } catch (const GS::GSException& exception) {
        EXPECT_TRUE(testsupport::onlyMessageSet(exception, "call (a, b) returned with APIERR_BADID."));
    }
    EXPECT_EQ(host().reports().texts(hostsim::ReportKind::Alert),
              (std::vector<std::string>{
                  "Assertion: call (a, b) returned with APIERR_BADID. | At: Src/File.cpp:4711"}));
}

TEST_F(PropertiesTest, AnUnknownCodeIsNamedWithQuestionMarks) {
    EXPECT_THROW(PropertyTestHelpers::DebugAssertNoError(-1, "x", "F", 1, "f"), GS::GSException);
    EXPECT_EQ(host().reports().texts(hostsim::ReportKind::Alert).at(0),
              "Assertion: x returned with ???. | At: F:1");
}

} // namespace
