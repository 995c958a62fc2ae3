#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoundHost.h"
#include "ExceptionFields.h"
#include "GSException.hpp"
#include "PropertyTestHelpersAssert.h"

namespace {

using PropertyTestHelpers::DebugAssert;

TEST(DebugAssert, TrueConditionDoesNothing) {
    helperstest::BoundHost bound;
    EXPECT_NO_THROW(DebugAssert(true, "count > 0", "Walls.cpp", 12, "place"));
    EXPECT_TRUE(bound.alerts().empty());
}

TEST(DebugAssert, FalseConditionAlertsThenThrows) {
    helperstest::BoundHost bound;
    try {
        DebugAssert(false, "count > 0", "Walls.cpp", 12, "place");
        FAIL() << "no exception";
    } catch (const GS::GSException& e) {
        EXPECT_TRUE(testsupport::onlyMessageSet(e, "count > 0 is false."));
    }
    EXPECT_EQ(bound.alerts(), std::vector<std::string>{"Assertion: count > 0 is false. | At: Walls.cpp:12"});
}

} // namespace
