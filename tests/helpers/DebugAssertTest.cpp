// The two assertions of the property helpers: a false condition or a failed call shows one error
// alert with an "Ok" button and throws; anything else does neither.
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoundHost.h"
#include "DG.h"
#include "ExceptionFields.h"
#include "GSException.hpp"
#include "PropertyTestHelpers.h"
#include "PropertyTestHelpersAssert.h"

namespace {

struct AssertionCase {
    const char* name;
    std::function<void()> call;
    std::string thrown; // the exception's message; empty: nothing is thrown
    std::string alert;  // the alert's line; empty: no alert
};

const AssertionCase assertionCases[] = {
    {"TrueCondition", [] { PropertyTestHelpers::DebugAssert(true, "count > 0", "Walls.cpp", 12, "place"); },
     "", ""},
    {"FalseCondition", [] { PropertyTestHelpers::DebugAssert(false, "count > 0", "Walls.cpp", 12, "place"); },
     "count > 0 is false.", "Assertion: count > 0 is false. | At: Walls.cpp:12"},
    {"NoError", [] { PropertyTestHelpers::DebugAssertNoError(NoError, "call ()", "File.cpp", 12, "f"); }, "",
     ""},
    {"KnownError",
     [] { PropertyTestHelpers::DebugAssertNoError(APIERR_BADID, "call (a, b)", "Src/File.cpp", 4711, "f"); },
     "call (a, b) returned with APIERR_BADID.",
     "Assertion: call (a, b) returned with APIERR_BADID. | At: Src/File.cpp:4711"},
    {"UnknownErrorIsNamedWithQuestionMarks",
     [] { PropertyTestHelpers::DebugAssertNoError(-1, "x", "F", 1, "f"); }, "x returned with ???.",
     "Assertion: x returned with ???. | At: F:1"},
};

// The case's name, not its bytes, in test listings and failure lines.
void PrintTo(const AssertionCase& c, std::ostream* os) {
    *os << c.name;
}

class Assertion : public ::testing::TestWithParam<AssertionCase> {};

TEST_P(Assertion, AlertsAndThrowsOnlyOnFailure) {
    const AssertionCase& c = GetParam();
    helperstest::BoundHost bound;
    std::string thrown;
    try {
        c.call();
    } catch (const GS::GSException& e) {
        thrown = e.GetMessage().ToUTF8();
        EXPECT_TRUE(testsupport::onlyMessageSet(e, c.thrown));
    }
    EXPECT_EQ(thrown, c.thrown);

    if (c.alert.empty()) {
        EXPECT_TRUE(bound.alerts().empty());
        EXPECT_TRUE(bound.host().alerts().all().empty());
        return;
    }
    EXPECT_EQ(bound.alerts(), std::vector<std::string>{c.alert});
    const std::vector<hostsim::ShownAlert> shown = bound.host().alerts().all();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, DG_ERROR);
    EXPECT_EQ(shown[0].buttons, (std::array<std::string, 3>{"Ok", "", ""}));
}

INSTANTIATE_TEST_SUITE_P(Cases, Assertion, ::testing::ValuesIn(assertionCases),
                         [](const ::testing::TestParamInfo<AssertionCase>& info) { return info.param.name; });

} // namespace
