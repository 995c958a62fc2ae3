/*
 * Drives GetCommonExamplePropertyGroup against a fresh bound host in each test: it creates the
 * named group once and afterwards finds it again, takes the first of two groups with that name,
 * and on each injected API failure answers that error while leaving its out parameter untouched
 * and the project without the group.
 */
#include <gtest/gtest.h>

#include "BoundHost.h"
#include "PropertyTestHelpersExampleGroup.h"

namespace {

using PropertyTestHelpers::GetCommonExamplePropertyGroup;

// The tests look the helper's group up by this name, so it must match the name the helper gives.
constexpr const char* exampleName = "Property_Test Add-On Group";

// The cached group outlives each test's host; every test starts from a project in which the
// remembered guid is unknown, as after loading another project.
class ExampleGroup : public ::testing::Test {
protected:
    helperstest::BoundHost bound;
};

TEST_F(ExampleGroup, CreatedOnceThenFoundByGuid) {
    API_PropertyGroup first;
    ASSERT_EQ(bound.inStep([&] { return GetCommonExamplePropertyGroup(first); }), NoError);
    ASSERT_EQ(bound.groupsNamed(exampleName).size(), 1u);
    EXPECT_EQ(first.guid, bound.groupsNamed(exampleName)[0].guid);
    EXPECT_EQ(first.name.ToUTF8(), exampleName);

    API_PropertyGroup second;
    // A second call in a new step must find the group rather than create another, which the count
    // of one and the equal guid show.
    ASSERT_EQ(bound.inStep([&] { return GetCommonExamplePropertyGroup(second); }), NoError);
    EXPECT_EQ(bound.groupsNamed(exampleName).size(), 1u);
    EXPECT_EQ(second.guid, first.guid);
}

TEST_F(ExampleGroup, FirstOfTwoSameNamedGroupsIsTaken) {
    bound.addGroup("Some other group");
    const API_PropertyGroup firstNamed = bound.addGroup(exampleName);
    bound.addGroup(exampleName);

    API_PropertyGroup out;
    // Called outside inStep; the test expects NoError because an existing group is only found, not
    // created.
    ASSERT_EQ(GetCommonExamplePropertyGroup(out), NoError);
    EXPECT_EQ(out.guid, firstNamed.guid);
    // Still the three added groups: the helper added none.
    EXPECT_EQ(bound.host().project().properties.allGroups().size(), 3u);
}

TEST_F(ExampleGroup, FailuresLeaveOutUntouched) {
    const struct {
        const char* function;
        GSErrCode code;
    } faults[] = {
        {"ACAPI_Property_GetPropertyGroups", APIERR_GENERAL},
        {"ACAPI_Property_CreatePropertyGroup", APIERR_MEMFULL},
        // A failed look-up by guid tells nothing of whether the group is there.
        {"ACAPI_Property_GetPropertyGroup", APIERR_GENERAL},
    };
    for (const auto& fault : faults) {
        ASSERT_TRUE(bound.host().injectFault(fault.function, fault.code)) << fault.function;
        API_PropertyGroup out;
        out.name = GS::UniString("untouched");
        EXPECT_EQ(bound.inStep([&] { return GetCommonExamplePropertyGroup(out); }), fault.code)
            << fault.function;
        EXPECT_EQ(out.name.ToUTF8(), "untouched") << fault.function;
        EXPECT_TRUE(bound.groupsNamed(exampleName).empty()) << fault.function;
        // Cleared each round so the next case meets only its own fault.
        bound.host().faults().clearAll();
    }
}

} // namespace
