/*
 * Drives getNumberOfKUElements through a simulated host and checks what it sends: the number of
 * distinct composite names among walls, slabs and roofs carrying a matching publisher property,
 * plus the stdout line and debug log it leaves. The fixture places elements with createElement,
 * using composites created on demand by name. It defines properties in one shared test group and
 * clears the recording senders before each count, so only that count's calls come back. Every host
 * call runs inside inStep. One test swaps the host's element read for one that fails on a single
 * guid, to check that the count stops without a reply.
 */
#include "ImportHostFixture.h"

#include <set>

#include "CompositeCount.h"
#include "ElementPlacement.h"
#include "FunctionTable.h"
#include "HostTable.h"

namespace {

using Calls = std::vector<std::string>;

class CompositeCountTest : public ImportHostTest {
protected:
    // Reuses an existing composite of the same name, so two walls placed with "Wall 1" share one
    // attribute; a new composite gets a total thickness of 0.3.
    API_AttributeIndex composite(const std::string& name) {
        if (const hostsim::StoredAttribute* existing = attribute(API_CompWallID, name)) {
            return existing->index;
        }
        hostsim::StoredAttribute added;
        added.type = API_CompWallID;
        added.name = name;
        added.totalThickness = 0.3;
        return project().attributes.add(added).index;
    }

    API_Guid place(const std::string& kind, const std::string& compositeName) {
        // createElement takes a short composite index, so the attribute index is narrowed here.
        const short index = static_cast<short>(composite(compositeName));
        API_Guid guid = APINULLGuid;
        inStep([&] { guid = createElement(index, kind); });
        // EXPECT rather than ASSERT, so the helper still returns the null guid and the calling
        // test carries on.
        EXPECT_NE(guid, APINULLGuid);
        return guid;
    }

    // A definition of the walls, slabs and roofs, in a group of its own.
    API_PropertyDefinition define(const std::string& name,
                                  API_VariantType type = API_PropertyStringValueType) {
        API_PropertyDefinition definition;
        inStep([&] {
            // The group is created on first use only; tests that restart the host reset testGroup
            // so a fresh group is made in the new project.
            if (testGroup.guid == APINULLGuid) {
                testGroup.name = "Test";
                ASSERT_EQ(ACAPI_Property_CreatePropertyGroup(testGroup), NoError);
            }
            definition.groupGuid = testGroup.guid;
            definition.name = GS::UniString(name.c_str(), CC_UTF8);
            definition.collectionType = API_PropertySingleCollectionType;
            definition.valueType = type;
            definition.defaultValue.basicValue.singleVariant.variant.type = type;
            // Makes the definition available for every classification item, so it can be set on an
            // element whatever its classification.
            for (const hostsim::ClassificationItem& item : project().classifications.allItems()) {
                definition.availability.Push(item.guid);
            }
            ASSERT_EQ(ACAPI_Property_CreatePropertyDefinition(definition), NoError);
        });
        return definition;
    }

    void setText(const API_Guid& element, const API_PropertyDefinition& definition, const std::string& text) {
        API_Property property;
        property.definition = definition;
        property.value.singleVariant.variant.type = API_PropertyStringValueType;
        property.value.singleVariant.variant.uniStringValue = GS::UniString(text.c_str(), CC_UTF8);
        property.isDefault = false;
        property.isEvaluated = true;
        inStep([&] { ASSERT_EQ(ACAPI_Element_SetProperty(element, property), NoError); });
    }

    void publish(const API_Guid& element) {
        // The "Herausgeber" definition is made once and reused, so every published element carries
        // the same property.
        if (publisher.guid == APINULLGuid) {
            publisher = define("Herausgeber");
        }
        setText(element, publisher, "Kavrel-Uston GmbH");
    }

    Calls count() {
        // Clearing first makes calls() return only what this count sent.
        recordingSenders::clear();
        inStep(getNumberOfKUElements);
        return recordingSenders::calls();
    }

    API_PropertyGroup testGroup;
    API_PropertyDefinition publisher;
};

TEST_F(CompositeCountTest, AnEmptyProjectCountsZero) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(count(), (Calls{"count:0"}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Number of KU Elements 0\n");
    EXPECT_EQ(debugLines(), (Calls{"make the calculations!"}));
}

TEST_F(CompositeCountTest, DistinctCompositeNamesAreCountedOverWallsSlabsAndRoofs) {
    publish(place("wall", "Wall 1"));
    publish(place("wall", "Wall 1"));
    publish(place("floor", "Floor 1"));
    // The roof reuses "Wall 1", so the three published walls, slab and roof yield two distinct
    // names: Wall 1 and Floor 1. The unpublished wall adds nothing.
    publish(place("roof", "Wall 1")); // another kind of element, the same composite
    place("wall", "Unpublished");
    testing::internal::CaptureStdout();
    EXPECT_EQ(count(), (Calls{"count:2"}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Number of KU Elements 2\n");
    const Calls lines = debugLines();
    // Only the last ten lines are compared, because placing and publishing the elements logged
    // lines before them.
    EXPECT_EQ(Calls(lines.end() - 10, lines.end()),
              (Calls{"make the calculations!", "element number 0", "array empty pushing !",
                     "element number 1", "We already have it in array! Only increment!", "element number 2",
                     "element number 0", "we dont have it in array ! pushing it", "element number 0",
                     "We already have it in array! Only increment!"}));
}

TEST_F(CompositeCountTest, ThePublisherPropertyIsFoundByNameAndLowerCasedValue) {
    struct Case {
        const char* definitionName;
        const char* value;
        bool counted;
    };
    // The cases show the rule. The definition name must contain "Herausgeber" with that
    // capitalisation, and the lower-cased value must contain the hyphenated name that publish
    // writes. A space or a non-breaking hyphen in place of the ASCII hyphen does not match.
    const Case cases[] = {
        {"Herausgeber", "Kavrel-Uston", true},
        {"Herausgeber", "KAVREL-USTON GMBH", true},
        {"Herausgeber", "www.kavrel-uston.de", true},
        {"Herausgeber", "Kavrel Uston", false},
        {"Herausgeber", "Kavrel\xE2\x80\x91Uston", false}, // a non-breaking hyphen
        {"herausgeber", "Kavrel-Uston", false},
        {"Herausgeber (Firma)", "Kavrel-Uston", true},
        {"Der Herausgeber", "Kavrel-Uston", true},
        {"Hersteller", "Kavrel-Uston", false},
    };
    for (const Case& c : cases) {
        // Restarting the host gives each case an empty project; resetting testGroup makes define
        // create the group again there.
        startHost("INT");
        testGroup = API_PropertyGroup{};
        const API_Guid wall = place("wall", "Wall 1");
        setText(wall, define(c.definitionName), c.value);
        EXPECT_EQ(count(), (Calls{c.counted ? "count:1" : "count:0"}))
            << c.definitionName << " / " << c.value;
    }
}

TEST_F(CompositeCountTest, AValueThatIsNoTextDoesNotMatch) {
    const API_Guid wall = place("wall", "Wall 1");
    const API_PropertyDefinition number = define("Herausgeber", API_PropertyIntegerValueType);
    API_Property property;
    property.definition = number;
    property.value.singleVariant.variant.type = API_PropertyIntegerValueType;
    property.value.singleVariant.variant.intValue = 7;
    // A text left in the record beside the number is no text value.
    property.value.singleVariant.variant.uniStringValue = "Kavrel-Uston";
    property.isDefault = false;
    inStep([&] { ASSERT_EQ(ACAPI_Element_SetProperty(wall, property), NoError); });
    // Only the variant type decides, so the integer property counts 0 even though its record also
    // holds a matching string.
    EXPECT_EQ(count(), (Calls{"count:0"}));
}

TEST_F(CompositeCountTest, AnElementWithTwoPublisherPropertiesCountsOnce) {
    const API_Guid wall = place("wall", "Wall 1");
    publish(wall);
    setText(wall, define("Herausgeber 2"), "kavrel-uston");
    EXPECT_EQ(count(), (Calls{"count:1"}));
    // Both properties match on the same wall, yet the missing "already have it" line shows its
    // composite name was recorded once rather than once per property.
    EXPECT_FALSE(logged("We already have it in array! Only increment!"));
}

TEST_F(CompositeCountTest, AnElementWithoutQuantitiesIsNotCounted) {
    publish(place("wall", "Wall 1"));
    // With quantities unreadable the published wall is skipped, so the count falls from 1 to 0.
    host().injectFault("ACAPI_Element_GetQuantities", APIERR_GENERAL);
    EXPECT_EQ(count(), (Calls{"count:0"}));
}

TEST_F(CompositeCountTest, ElementsWhoseCompositeCannotBeReadShareTheEmptyName) {
    for (int i = 0; i < 2; ++i) {
        hostsim::StoredElement wall;
        // The record is zeroed and filled by hand so the wall can point at composite 999, which
        // placing through createElement would not produce.
        std::memset(&wall.record, 0, sizeof wall.record);
        wall.record.header.typeID = API_WallID;
        wall.record.header.guid = host().guids().next();
        wall.record.wall.composite = 999; // no such composite
        wall.record.wall.begC = API_Coord{0.0, 0.0};
        wall.record.wall.endC = API_Coord{1.0, 0.0};
        // The default wall item is attached so the publisher property, available for every item,
        // can be set on the hand-made wall.
        wall.classifications.emplace_back(project().classifications.allSystems().front().guid,
                                          project().classifications.defaultItem(API_WallID)->guid);
        publish(project().elements.add(wall).guid());
    }
    publish(place("wall", "Wall 1"));
    // Both unreadable walls share the empty name and "Wall 1" adds one more, giving 2 rather than
    // 3 for three published walls.
    EXPECT_EQ(count(), (Calls{"count:2"}));
}

// The element read fails for one guid only: a seam in the host's function table.
API_Guid unreadable = APINULLGuid;
// Holds the simulated host's own elementGet so failingElementGet can forward every other guid to
// it.
GSErrCode (*hostElementGet)(API_Element*, UInt32) = nullptr;
GSErrCode failingElementGet(API_Element* element, UInt32 mask) {
    return element->header.guid == unreadable ? APIERR_BADID : hostElementGet(element, mask);
}

TEST_F(CompositeCountTest, AnElementThatCannotBeReadEndsTheCountWithoutReply) {
    publish(place("wall", "Wall 1"));
    unreadable = place("wall", "Wall 2");
    publish(unreadable);
    publish(place("floor", "Floor 1"));
    // Only elementGet is replaced before the table is installed, so every other host call behaves
    // as before.
    API_HostFunctionTable table = hostsim::makeFunctionTable("/nonexistent");
    hostElementGet = table.elementGet;
    table.elementGet = failingElementGet;
    ASSERT_EQ(SetImportedFuncAddrs(&table), NoError);

    // The read of the second wall fails, so nothing is sent; the log ends at "Unknown element"
    // right after element number 1, and the floor is never visited.
    EXPECT_EQ(count(), Calls{});
    const Calls lines = debugLines();
    EXPECT_EQ(Calls(lines.end() - 4, lines.end()),
              (Calls{"element number 0", "array empty pushing !", "element number 1", "Unknown element"}));
}

TEST_F(CompositeCountTest, TestCountWritesTheNumberOfElementsOfEveryType) {
    place("wall", "Wall 1");
    place("floor", "Floor 1");
    testing::internal::CaptureStdout();
    // With one wall and one slab, type 0 answers 2 and the wall and slab types answer 1 each,
    // giving 4.
    inStep(testCount);
    // The simulated host answers type 0 with every element, and each type with its own.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Number of Elements =4\n");
    // testCount only prints; it sends nothing through the recording senders.
    EXPECT_TRUE(recordingSenders::calls().empty());
}

} // namespace
