/*
 * Tests GetSelectedElements, CallOnSelectedElem and CallOnAllSelectedElems against a simulated
 * host bound through helperstest::BoundHost. The fixture adds walls and makes them the host's
 * selection. The walkers take a plain function pointer, so record appends each guid it is called
 * with to a global vector, which SetUp empties before every test. The cases are: an empty
 * selection with and without an alert, one and three selected elements, an exception thrown by the
 * callback, and a failing selection query.
 */
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoundHost.h"
#include "DG.h"
#include "ExceptionFields.h"
#include "GSException.hpp"
#include "PropertyTestHelpersSelection.h"

namespace {

using namespace PropertyTestHelpers;

// The exact alert text that an empty selection produces when an alert is asked for.
const std::string selectAlert = "Error: Please select an element!";

// The walkers take a plain function pointer: what it is called with is kept here.
std::vector<API_Guid> called;
void record(const API_Guid& guid) {
    called.push_back(guid);
}
void fail(const API_Guid&) {
    throw std::runtime_error("from the function");
}

// Converting to std::vector lets EXPECT_EQ compare against the walls vector and print both sides.
std::vector<API_Guid> asVector(const GS::Array<API_Guid>& guids) {
    return std::vector<API_Guid>(guids.begin(), guids.end());
}

class SelectionWalkers : public ::testing::Test {
protected:
    // called is global and shared by all tests, so leftovers from an earlier test would break the
    // equality checks.
    void SetUp() override { called.clear(); }

    std::vector<API_Guid> select(int count) {
        std::vector<API_Guid> walls;
        walls.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            walls.push_back(bound.addWall());
        }
        // Replaces the host's selection with exactly the new walls, in the order they were
        // created.
        bound.host().selection() = walls;
        return walls;
    }

    helperstest::BoundHost bound;
};

TEST_F(SelectionWalkers, NothingSelectedWithoutAlert) {
    // The wall exists but is not selected, so its mere existence must not count as a selection.
    bound.addWall();
    EXPECT_TRUE(GetSelectedElements(false).IsEmpty());
    CallOnSelectedElem(record, false);
    CallOnAllSelectedElems(record, false);
    EXPECT_TRUE(called.empty());
    EXPECT_TRUE(bound.alerts().empty());
}

TEST_F(SelectionWalkers, NothingSelectedWithAlert) {
    EXPECT_TRUE(GetSelectedElements(true).IsEmpty());
    // With the alert flag, GetSelectedElements shows the alert and still returns an empty list
    // without throwing.
    EXPECT_EQ(bound.alerts(), std::vector<std::string>{selectAlert});

    // Each walker throws a GSException carrying only the message "No selection", after showing its
    // own alert.
    for (auto walker : {CallOnSelectedElem, CallOnAllSelectedElems}) {
        try {
            walker(record, true);
            ADD_FAILURE() << "no exception";
        } catch (const GS::GSException& e) {
            EXPECT_TRUE(testsupport::onlyMessageSet(e, "No selection"));
        }
    }
    EXPECT_TRUE(called.empty());
    // Three alerts: one from GetSelectedElements and one from each walker. Each alert must be an
    // error with a single Ok button.
    EXPECT_EQ(bound.alerts().size(), 3u);
    for (const hostsim::ShownAlert& alert : bound.host().alerts().all()) {
        EXPECT_EQ(alert.kind, DG_ERROR);
        EXPECT_EQ(alert.buttons, (std::array<std::string, 3>{"Ok", "", ""}));
    }
}

TEST_F(SelectionWalkers, TheOneSelectedElementIsGivenToEveryWalkerWithoutAnAlert) {
    const std::vector<API_Guid> walls = select(1);
    EXPECT_EQ(asVector(GetSelectedElements(true)), walls);
    CallOnSelectedElem(record, true);
    // Asking for an alert shows none here, because the selection is not empty.
    EXPECT_EQ(called, walls);
    called.clear();
    CallOnAllSelectedElems(record, true);
    EXPECT_EQ(called, walls);
    EXPECT_TRUE(bound.alerts().empty());
}

TEST_F(SelectionWalkers, ThreeSelected) {
    std::vector<API_Guid> walls = select(3);
    // Swapping makes the selection order differ from the creation order, so the checks prove that
    // the walkers follow the selection.
    std::swap(walls[0], walls[2]); // the host's order is the selection's, not the project's
    bound.host().selection() = walls;

    EXPECT_EQ(asVector(GetSelectedElements(false)), walls);
    CallOnSelectedElem(record, false);
    // CallOnSelectedElem uses only the first element in selection order, here the wall that was
    // created last.
    EXPECT_EQ(called, std::vector<API_Guid>{walls[0]});
    called.clear();
    CallOnAllSelectedElems(record, false);
    EXPECT_EQ(called, walls);
    EXPECT_TRUE(bound.alerts().empty());
}

TEST_F(SelectionWalkers, ExceptionOfTheFunctionPassesThrough) {
    select(2);
    // The callback's std::runtime_error reaches the caller as it is, without being turned into a
    // GSException.
    EXPECT_THROW(CallOnSelectedElem(fail, true), std::runtime_error);
    EXPECT_THROW(CallOnAllSelectedElems(fail, true), std::runtime_error);
}

// A failing host may leave the selection record as it was: it counts as nothing selected.
TEST_F(SelectionWalkers, OtherHostErrorGivesEmptyList) {
    select(2);
    // From here on, ACAPI_Selection_Get answers APIERR_GENERAL although two walls are selected.
    // Without the alert flag nothing is shown, and with it exactly the select alert appears.
    ASSERT_TRUE(bound.host().injectFault("ACAPI_Selection_Get", APIERR_GENERAL));
    EXPECT_TRUE(GetSelectedElements(false).IsEmpty());
    EXPECT_TRUE(bound.alerts().empty());
    EXPECT_TRUE(GetSelectedElements(true).IsEmpty());
    EXPECT_EQ(bound.alerts(), std::vector<std::string>{selectAlert});
}

} // namespace
