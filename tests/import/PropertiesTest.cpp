#include "ImportHostFixture.h"

#include "ElemCategory.h"
#include "Globals.h"
#include "PropertyGroup.h"
#include "PropertyTestHelpers.h"

namespace {

const std::string groupPrefix = "Kavrel Uston Property Group ";
const std::string aussenwand = "Au\xC3\x9F"
                               "enwand";

class ImportPropertiesTest : public ImportHostTest {
protected:
    void makeGroup(const std::string& constructionName) {
        inStep([&] { createPropertyGroup(constructionName.c_str()); });
    }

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
        std::memset(&wall.record, 0, sizeof wall.record);
        wall.record.header.typeID = API_WallID;
        wall.record.header.guid = host().guids().next();
        for (const hostsim::Category& category : project().categories.all()) {
            wall.categoryValues[category.guid] = category.values.front().guid;
        }
        return project().elements.add(wall).guid();
    }
};

TEST(PropertyTestHelpersTest, TheGroupRecordIsACustomGroupNamedAfterTheConstruction) {
    const API_PropertyGroup group = PropertyTestHelpers::CreatePropertyGroup(aussenwand.c_str());
    EXPECT_EQ(group.groupType, API_PropertyCustomGroupType);
    EXPECT_EQ(group.guid, APINULLGuid);
    EXPECT_EQ(group.name.ToUTF8(), groupPrefix + aussenwand);
}

TEST(PropertyTestHelpersTest, TheDefinitionIsASingleTextWithoutAvailability) {
    API_PropertyGroup group;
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

TEST_F(ImportPropertiesTest, AGroupIsCreatedOnceAndFoundAfterwards) {
    makeGroup(aussenwand);
    ASSERT_EQ(groupsNamed(groupPrefix + aussenwand).size(), 1u);
    const API_Guid created = groupsNamed(groupPrefix + aussenwand).front().guid;
    EXPECT_EQ(globalPropGroup.guid, created);
    EXPECT_EQ(debugLinesFrom("createPropertyGroup"),
              (std::vector<std::string>{"createPropertyGroup", "group does not exist! creating it!",
                                        "property group created !!!"}));

    globalPropGroup = API_PropertyGroup{};
    host().reports().clear();
    makeGroup(aussenwand);
    EXPECT_EQ(groupsNamed(groupPrefix + aussenwand).size(), 1u);
    EXPECT_EQ(globalPropGroup.guid, created);
    EXPECT_EQ(globalPropGroup.name.ToUTF8(), groupPrefix + aussenwand);
    EXPECT_EQ(debugLines(),
              (std::vector<std::string>{"createPropertyGroup", "group exists! type is: " + aussenwand,
                                        "existing group get success!"}));
}

TEST_F(ImportPropertiesTest, OfTwoGroupsOfTheNameTheLaterInTheHostsListIsUsed) {
    API_PropertyGroup first = PropertyTestHelpers::CreatePropertyGroup("Decken");
    first.guid = host().guids().next();
    API_PropertyGroup second = first;
    second.guid = host().guids().next();
    project().properties.addGroup(first);
    project().properties.addGroup(second);
    makeGroup("Decken");
    EXPECT_EQ(globalPropGroup.guid, second.guid);
}

// Each refused group call is logged with the host's code, and leaves in globalPropGroup what the
// step had got so far.
TEST_F(ImportPropertiesTest, RefusedGroupCallsAreLoggedAndLeaveWhatTheStepHad) {
    enum class Expected { CreatedGroup, NullGuid, FoundGuid };
    struct Case {
        const char* function;
        GSErrCode code;
        bool groupExists;
        std::string line;
        std::size_t groups;
        Expected guid;
        std::string name;
    };
    const Case cases[] = {
        {"ACAPI_Property_GetPropertyGroups", APIERR_GENERAL, false, "group does not exist! creating it!", 1,
         Expected::CreatedGroup, groupPrefix + "Steildach"},
        {"ACAPI_Property_CreatePropertyGroup", APIERR_GENERAL, false,
         "property group create error: " + std::to_string(APIERR_GENERAL), 0, Expected::NullGuid,
         groupPrefix + "Steildach"},
        {"ACAPI_Property_GetPropertyGroup", APIERR_BADID, true,
         "get group error " + std::to_string(APIERR_BADID), 1, Expected::FoundGuid, groupPrefix + "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        startHost("INT");
        API_Guid found = APINULLGuid;
        if (c.groupExists) {
            makeGroup("Steildach");
            found = globalPropGroup.guid;
        }
        globalPropGroup = PropertyTestHelpers::CreatePropertyGroup("before");
        ASSERT_TRUE(host().injectFault(c.function, c.code));
        makeGroup("Steildach");
        EXPECT_TRUE(logged(c.line));
        const std::vector<API_PropertyGroup> groups = groupsNamed(groupPrefix + "Steildach");
        ASSERT_EQ(groups.size(), c.groups);
        switch (c.guid) {
        case Expected::CreatedGroup:
            EXPECT_EQ(globalPropGroup.guid, groups.front().guid);
            break;
        case Expected::NullGuid:
            EXPECT_EQ(globalPropGroup.guid, APINULLGuid);
            break;
        case Expected::FoundGuid:
            EXPECT_EQ(globalPropGroup.guid, found);
            break;
        }
        EXPECT_EQ(globalPropGroup.name.ToUTF8(), c.name);
    }
}

TEST_F(ImportPropertiesTest, TheCategoryGateAnswersTheLastReadOrTheListsFailure) {
    const API_Guid wall = addWall();
    API_ElemCategoryValue value;
    EXPECT_EQ(GetElemCategoryValue(wall, value), NoError);
    EXPECT_EQ(value.category.guid, project().categories.all().back().guid);

    // Only an earlier read fails: the last one decides.
    hostsim::StoredElement* stored = project().elements.find(wall);
    stored->categoryValues.erase(project().categories.all().front().guid);
    EXPECT_EQ(GetElemCategoryValue(wall, value), NoError);

    stored->categoryValues.erase(project().categories.all().back().guid);
    EXPECT_EQ(GetElemCategoryValue(wall, value), APIERR_BADID);

    host().injectFault("ACAPI_Database", APIERR_GENERAL);
    EXPECT_EQ(GetElemCategoryValue(wall, value), APIERR_GENERAL);
}

TEST_F(ImportPropertiesTest, WithoutCategoriesTheGateAnswersNoErrorAndReadsNothing) {
    project().categories = hostsim::CategorySet();
    host().injectFault("ACAPI_Element_GetCategoryValue", APIERR_GENERAL);
    API_ElemCategoryValue value;
    EXPECT_EQ(GetElemCategoryValue(addWall(), value), NoError);
    EXPECT_EQ(value.guid, APINULLGuid);
}

} // namespace
