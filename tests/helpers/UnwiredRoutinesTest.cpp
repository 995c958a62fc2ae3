/*
 * Tests getdir, logBuildupFiles, updateBuildups, createAllProperties and GetCurrentDate. The
 * buildup tests write files into a temporary folder, then read back the list getdir fills or the
 * debug lines that the bound host collected. Standard output is captured where getdir prints an
 * error. The date tests compare against the C library's local time, either read on both sides of
 * the call or pinned by FixedClock.
 */
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "BoundHost.h"
#include "FixedClock.h"
#include "Globals.h"
#include "TestFolder.h"
#include "UnwiredRoutines.h"

namespace {

// The fixed folder that updateBuildups reads. The test that calls it skips when this folder
// exists, because its expectations assume the folder is absent.
const std::string buildupsFolder = "/Applications/GRAPHISOFT/ARCHICAD 23/Add-Ons/Kavrel-Uston/buildups";

// A folder of buildup files, each holding one character.
class BuildupsFolder {
public:
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the next call.
    void addFile(const std::string& name) { std::ofstream(folder / name) << "x"; }
    std::string path() const { return folder.string(); }

private:
    testsupport::TestFolder folder{"ku-buildups"};
};

// getdir returns entries in directory order, which is not fixed, so both sides are sorted before
// comparing.
std::vector<std::string> sorted(std::vector<std::string> items) {
    std::sort(items.begin(), items.end());
    return items;
}

TEST(GetDir, ListsEveryEntryIncludingDots) {
    BuildupsFolder folder;
    for (const char* name : {"Wand.txt", "Dach.TXT", "Decke.txt.bak"}) {
        folder.addFile(name);
    }
    // The preloaded "kept" entry shows that getdir appends to the list rather than replacing it.
    std::vector<std::string> files{"kept"};
    EXPECT_EQ(getdir(folder.path(), files), 0);
    EXPECT_EQ(sorted(files), sorted({"kept", ".", "..", "Wand.txt", "Dach.TXT", "Decke.txt.bak"}));
}

TEST(GetDir, MissingFolderWritesTheErrorAndLeavesTheList) {
    BuildupsFolder parent;
    const std::string missing = parent.path() + "/missing";
    std::vector<std::string> files{"kept"};
    testing::internal::CaptureStdout();
    const int answer = getdir(missing, files);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(answer, ENOENT);
    // The whole printed line is checked: the errno value in parentheses, then the path, then a
    // newline. The list must stay untouched on failure.
    EXPECT_EQ(out, "Error(" + std::to_string(ENOENT) + ") opening " + missing + "\n");
    EXPECT_EQ(files, std::vector<std::string>{"kept"});
}

TEST(UpdateBuildups, LogsNamesContainingTxtCaseSensitively) {
    helperstest::BoundHost bound;
    BuildupsFolder folder;
    // Names are kept only if they contain "txt" in lower case: Wand.txt and Decke.txt.bak are
    // kept, while Dach.TXT and notes.md are dropped. Each logged line is the folder path, "/",
    // then the name.
    for (const char* name : {"Wand.txt", "Dach.TXT", "Decke.txt.bak", "notes.md"}) {
        folder.addFile(name);
    }
    logBuildupFiles(folder.path());
    EXPECT_EQ(sorted(bound.debugLines()),
              sorted({"before update filename: " + folder.path() + "/Wand.txt",
                      "before update filename: " + folder.path() + "/Decke.txt.bak"}));
}

TEST(UpdateBuildups, MissingFixedFolderLogsOnlyItsStart) {
    struct stat info;
    if (stat(buildupsFolder.c_str(), &info) == 0) {
        GTEST_SKIP() << "this machine has the fixed buildups folder";
    }
    helperstest::BoundHost bound;
    testing::internal::CaptureStdout();
    updateBuildups();
    const std::string out = testing::internal::GetCapturedStdout();
    // Only the prefix and the tail of the line are checked, which leaves the error number open.
    EXPECT_EQ(out.rfind("Error(", 0), 0u) << out;
    EXPECT_EQ(out.substr(out.find(") opening ")), ") opening " + buildupsFolder + "\n");
    // Apart from its start line, nothing is logged, because no directory could be read.
    EXPECT_EQ(bound.debugLines(), std::vector<std::string>{"updateBuildups!"});
}

TEST(CreateAllProperties, MakesTheGroupOfTheEmptyConstructionName) {
    helperstest::BoundHost bound;
    // createAllProperties runs inside bound.inStep, the step in which the host accepts project
    // changes.
    ASSERT_EQ(bound.inStep([] {
        createAllProperties();
        return NoError;
    }),
              NoError);
    // The expected name ends in a space. Exactly one group with that name must exist, and
    // globalPropGroup must hold its guid and name.
    const std::vector<API_PropertyGroup> groups = bound.groupsNamed("Kavrel Uston Property Group ");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(globalPropGroup.guid, groups[0].guid);
    EXPECT_EQ(globalPropGroup.name.ToUTF8(), "Kavrel Uston Property Group ");
}

// localtime_r converts into the caller's struct, so no shared static result is involved.
std::tm localToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

TEST(GetCurrentDate, IsTodayInLocalTime) {
    // Read the clock on both sides, so that a test run across midnight still matches one of them.
    const std::tm before = localToday();
    const dateRecord date = GetCurrentDate();
    const std::tm after = localToday();
    auto matches = [&date](const std::tm& day) {
        // tm_year counts from 1900 and tm_mon from 0, so both are shifted to compare with
        // dateRecord's plain year and month.
        return date.year == day.tm_year + 1900 && date.month == day.tm_mon + 1 && date.day == day.tm_mday;
    };
    EXPECT_TRUE(matches(before) || matches(after)) << date.year << "-" << date.month << "-" << date.day;
}

// On the 12th of March 2024 at noon UTC (a Tuesday, the third day of the week; the 13th, a
// Wednesday, east of UTC+12) the day of the month and the day of the week differ.
TEST(GetCurrentDate, AnswersTheDayOfTheMonthNotOfTheWeek) {
    const std::time_t moment = 1710244800;
    std::tm local{};
    localtime_r(&moment, &local);
    // If the day of the month happened to equal the weekday plus one in this time zone, the test
    // could not tell the two apart, so it stops here.
    ASSERT_NE(local.tm_mday, local.tm_wday + 1);

    dateRecord date{};
    {
        // The block ends FixedClock's lifetime right after the single GetCurrentDate call.
        helperstest::FixedClock clock(moment);
        date = GetCurrentDate();
    }
    EXPECT_EQ(date.year, local.tm_year + 1900);
    EXPECT_EQ(date.month, local.tm_mon + 1);
    EXPECT_EQ(date.day, local.tm_mday);
}

} // namespace
