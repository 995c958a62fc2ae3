// Every road of an import request, and the count request, as the web service receives the answers:
// the page's waiting dialog is removed and then exactly one result or error modal follows; besides
// those only "Hello2" (and pings) come over the link.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "APIErrors.h"
#include "AllocationFailure.h"
#include "RoadFixture.h"
#include "ServiceMessages.h"

namespace roadstest {
namespace {

using servicetest::alreadyImportedModal;
using servicetest::countReply;
using servicetest::errorModal;
using servicetest::importedModal;
using servicetest::removeModal;
using Texts = std::vector<std::string>;

const std::string head = "*cDWB* Innenwand\n/*start\n";
const std::string wallName = "KU Innenwand 125";
// Tab-separated layer lines: name, role, thickness and description; the layer name becomes a
// building material's name.
const std::string layers = "Gipskarton\tFinish\t0.0125\tGipskartonplatte GKB\n"
                           "Holzständer\tStructure\t0.1\tKonstruktionsvollholz 60/100\n"
                           "Mineralwolle\tThermal\t0.1\tDämmung WLG 035\n";
const std::string publisher = "Herausgeber\tKavrel-Uston\n";
// The well-formed buildup most roads import.
const std::string wall = head + wallName + "\n" + layers + publisher;

const std::string noMaterial = "No building material could be created.";
const std::string noComposite = "The composite could not be created.";

// One layer line more than a composite can hold.
std::string tooManyLayers() {
    std::string text = head + wallName + "\n";
    // i runs from 0 to 32767, giving 32768 layer lines.
    for (int i = 0; i <= 32767; ++i) {
        text += "L\tFinish\t0.01\n";
    }
    return text + publisher;
}

struct Road {
    const char* name;
    std::string text;
    // Host functions by name, each with the error it returns once injected.
    std::vector<std::pair<const char*, GSErrCode>> faults;
    // When set, the whole import runs with every BMAllocateHandle refused.
    bool allocationsFail;
    std::string answer; // the message after the remove modal
    // Expected growth in composite walls and in elements.
    Int32 newComposites;
    std::size_t newElements;
};

// Names the road in test output instead of dumping its bytes.
void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

class Roads : public RoadTest {
protected:
    // Counts only composite wall attributes.
    Int32 composites() { return project().attributes.count(API_CompWallID); }
    std::size_t elements() { return project().elements.all().size(); }
};

class ImportRoad : public Roads, public ::testing::WithParamInterface<Road> {};

TEST_P(ImportRoad, TheWaitingDialogIsRemovedAndOneModalFollows) {
    const Road& road = GetParam();
    startAddOn();
    const Int32 compositesBefore = composites();
    const std::size_t elementsBefore = elements();
    // Injected after startAddOn, so starting the add-on is not hit by the fault.
    for (const auto& fault : road.faults) {
        ASSERT_TRUE(host().injectFault(fault.first, fault.second)) << fault.first;
    }
    {
        // The scope ends before closeAndCollect, so allocations work again for closing and the
        // checks.
        std::unique_ptr<ScopedAllocationFailure> noMemory;
        if (road.allocationsFail) {
            noMemory = std::make_unique<ScopedAllocationFailure>();
        }
        EXPECT_TRUE(import(road.text)) << "no answer to the import";
        if (noMemory != nullptr) {
            // Zero refusals would mean the wrapper is not linked in and the road passed for
            // another reason.
            EXPECT_GT(noMemory->refused(), 0u) << "the allocation seam is not in the link";
        }
    }
    // Every road answers the same way: "Hello2", the remove modal, then exactly the road's
    // message.
    EXPECT_EQ(closeAndCollect(), (Texts{"Hello2", removeModal(), road.answer}));
    EXPECT_EQ(composites(), compositesBefore + road.newComposites);
    EXPECT_EQ(elements(), elementsBefore + road.newElements);
}

// For example ElementNotPlaced creates the composite (1) but no element (0), yet still answers
// with the success modal.
const Road roads[] = {
    {"Imported", wall, {}, false, importedModal(wallName), 1, 1},
    {"EmptyText", "", {}, false, errorModal("Empty"), 0, 0},
    {"NoFormatMarker",
     "Innenwand\n/*start\n" + wallName + "\n" + layers,
     {},
     false,
     errorModal("Selected Format is not supported."),
     0,
     0},
    {"NoStartLine",
     "*cDWB* Innenwand\nstart\n" + wallName + "\n" + layers,
     {},
     false,
     errorModal("Selected Format is not supported."),
     0,
     0},
    {"NoLayerLines", head + wallName + "\n" + publisher, {}, false, errorModal(noMaterial), 0, 0},
    {"NoBuildingMaterialCreated",
     wall,
     {{"ACAPI_Attribute_Create", APIERR_GENERAL}},
     false,
     errorModal(noMaterial),
     0,
     0},
    {"MaterialCountUnreadable",
     wall,
     {{"ACAPI_Attribute_GetNum", APIERR_GENERAL}},
     false,
     errorModal(noComposite),
     0,
     0},
    {"LayerTableNotAllocated", wall, {}, true, errorModal(noComposite), 0, 0},
    {"CompositeRefused",
     wall,
     {{"ACAPI_Attribute_CreateExt", APIERR_BADPARS}},
     false,
     errorModal(noComposite + " (APIERR_BADPARS)"),
     0,
     0},
    {"MoreLayerLinesThanACompositeHolds", tooManyLayers(), {}, false, errorModal(noComposite), 0, 0},
    // The page hears of the composite even when the element could not be placed.
    {"ElementNotPlaced",
     wall,
     {{"ACAPI_Element_Create", APIERR_GENERAL}},
     false,
     importedModal(wallName),
     1,
     0},
    // The property phase's assertion ends the command after the answer; the host survives it.
    {"PropertyPhaseAsserts",
     wall,
     {{"ACAPI_Element_GetClassificationItems", APIERR_GENERAL}},
     false,
     importedModal(wallName),
     1,
     1},
};

// The road's name becomes the test name, so names must be unique and valid test identifiers.
INSTANTIATE_TEST_SUITE_P(Roads, ImportRoad, ::testing::ValuesIn(roads),
                         [](const ::testing::TestParamInfo<Road>& info) { return info.param.name; });

// The second import of the same buildup adds nothing and answers with the already-imported modal.
TEST_F(Roads, TheSameBuildupImportedTwiceIsAlreadyImportedTheSecondTime) {
    startAddOn();
    const Int32 compositesBefore = composites();
    const std::size_t elementsBefore = elements();
    ASSERT_TRUE(import(wall));
    ASSERT_TRUE(import(wall));
    EXPECT_EQ(closeAndCollect(), (Texts{"Hello2", removeModal(), importedModal(wallName), removeModal(),
                                        alreadyImportedModal(wallName)}));
    EXPECT_EQ(composites(), compositesBefore + 1);
    EXPECT_EQ(elements(), elementsBefore + 1);
}

// Whatever character code the host takes by default: the service's texts are UTF-8.
TEST_F(Roads, LayerDescriptionsArriveAsTheServiceWroteThem) {
    // Characters such as λ and ≥ in the description cannot be held by a West European code page,
    // so a conversion through the host's default would show.
    hostsim::HostSettings westEuropean;
    westEuropean.defaultCharCode = CC_WestEuropean;
    startAddOn(westEuropean);
    const std::string name = "KU Außenwand Holzfaser 300";
    const std::string description = "Holzfaserdämmplatte – λ 0,040 W/(m·K), ≥ 140 kg/m³";
    ASSERT_TRUE(
        import(head + name + "\nKU Holzfaserplatte\tThermal\t0.16\t" + description + "\n" + publisher));
    EXPECT_EQ(closeAndCollect(), (Texts{"Hello2", removeModal(), importedModal(name)}));
    const hostsim::StoredAttribute* material =
        project().attributes.findByName(API_BuildingMaterialID, "KU Holzfaserplatte");
    ASSERT_NE(material, nullptr);
    // The stored description must match the text as sent, byte for byte.
    EXPECT_EQ(material->description, description);
}

// A count answers only its reply, no remove modal, hence one answer each: 0 before the import, 1
// after.
TEST_F(Roads, ACountRequestIsAnsweredWithTheImportedComposites) {
    startAddOn();
    ASSERT_TRUE(count());
    ASSERT_TRUE(import(wall));
    ASSERT_TRUE(count());
    EXPECT_EQ(closeAndCollect(),
              (Texts{"Hello2", countReply(0), removeModal(), importedModal(wallName), countReply(1)}));
}

} // namespace
} // namespace roadstest
