// The dump: valid JSON, keys sorted at every level, the same text for the
// same project, and the fields the add-on sets.
#include <rapidjson/document.h>

#include "ApiHelpers.h"
#include "Dump.h"
#include "FunctionTable.h"
#include "InProcessAddon.h"

using namespace hosttest;

namespace {

// Recursively checks that every object's keys are in strictly increasing order, descending into
// member values and array elements. Scalars always pass. On the first offence, where receives
// "previous before key", e.g. keys "b", "a" give "b before a".
bool keysSorted(const rapidjson::Value& value, std::string& where) {
    if (value.IsObject()) {
        std::string previous;
        bool first = true;
        for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
            const std::string key = it->name.GetString();
            // The comparison is strict, so a repeated key fails as well as a reversed pair. The
            // first key has nothing to compare with.
            if (!first && !(previous < key)) {
                where = previous;
                where += " before ";
                where += key;
                return false;
            }
            previous = key;
            first = false;
            if (!keysSorted(it->value, where)) {
                return false;
            }
        }
    } else if (value.IsArray()) {
        for (const auto& element : value.GetArray()) {
            if (!keysSorted(element, where)) {
                return false;
            }
        }
    }
    return true;
}

class DumpTest : public BoundHostTest {};

// One step creates a material, a composite of that material and a wall. The dump must then parse
// as JSON with sorted keys and show one undo step, named "Test step", plus the composite and the
// wall.
TEST_F(DumpTest, IsValidJsonWithSortedKeys) {
    ASSERT_EQ(inStep([] {
                  API_AttributeIndex material = 0;
                  createAttribute(API_BuildingMaterialID, "Zement \xC3\xBC", &material);
                  createComposite("Wand", {material});
                  API_Guid wall;
                  return createWall(&wall);
              }),
              NoError);
    const std::string text = hostsim::dumpText(host);
    rapidjson::Document document;
    ASSERT_FALSE(document.Parse(text.c_str()).HasParseError()) << text;
    std::string where;
    EXPECT_TRUE(keysSorted(document, where)) << where;

    EXPECT_EQ(document["undoDepth"].GetInt(), 1);
    EXPECT_STREQ(document["undoSteps"][0].GetString(), "Test step");
    const auto& composites = document["attributes"]["composites"];
    ASSERT_EQ(composites.Size(), 1u);
    EXPECT_STREQ(composites[0]["name"].GetString(), "Wand");
    EXPECT_EQ(composites[0]["skins"].Size(), 1u);
    const auto& elements = document["elements"];
    ASSERT_EQ(elements.Size(), 1u);
    EXPECT_STREQ(elements[0]["type"].GetString(), "wall");
    // The wall's end x of 1.0 is the value expected from createWall's defaults.
    EXPECT_DOUBLE_EQ(elements[0]["settings"]["end"][0].GetDouble(), 1.0);
}

// Each pass builds its own host, bundle and bound module and unbinds at the end, so the second
// pass starts from nothing. The two dumps must match byte for byte.
TEST(DumpStabilityTest, TheSameStepsGiveTheSameText) {
    std::string dumps[2];
    for (std::string& dump : dumps) {
        hostsim::Host host;
        testsupport::TestBundle bundle(standardResources());
        auto module = hostsim::AddonModule::linked(GetExportedFuncAddrs, SetImportedFuncAddrs);
        // The module is bound directly with the table, with no session and no entry points run.
        ASSERT_EQ(module->bind(hostsim::makeFunctionTable(bundle.path().c_str())), NoError);
        ACAPI_CallUndoableCommand("Build", [] {
            API_AttributeIndex material = 0;
            createAttribute(API_BuildingMaterialID, "B", &material);
            createAttribute(API_BuildingMaterialID, "A");
            API_PropertyGroup group;
            group.name = "Group";
            ACAPI_Property_CreatePropertyGroup(group);
            API_Guid wall;
            return createWall(&wall);
        });
        dump = hostsim::dumpText(host);
        module->unbind();
    }
    EXPECT_EQ(dumps[0], dumps[1]);
}

// A lone 0xFF byte and a lead byte cut off at the end of the text must each come out as U+FFFD
// (encoded EF BF BD), so the output still parses.
TEST(DumpTextTest, TextsThatAreNotUtf8StillGiveValidJson) {
    hostsim::JsonTree tree = hostsim::JsonTree::object();
    tree["name"] = std::string("bad \xFF byte and cut \xC3");
    rapidjson::Document document;
    const std::string text = tree.pretty();
    ASSERT_FALSE(document.Parse(text.c_str()).HasParseError());
    EXPECT_STREQ(document["name"].GetString(), "bad \xEF\xBF\xBD byte and cut \xEF\xBF\xBD");
}

} // namespace
