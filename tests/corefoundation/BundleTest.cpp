/*
 * Tests the main bundle chosen by the KU_CF_MAIN_EXECUTABLE environment variable. Each test sets
 * the variable with a ScopedVariable, asks CFBundleGetMainBundle for the bundle and reads the
 * resources folder back through fileSystemPath. Together the tests fix where the resources folder
 * lies inside and outside the application layout, that its URL is relative to the bundle, that the
 * running executable is the default, and that a relative executable gives no bundle.
 */
#include "ScopedVariable.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unistd.h>

namespace {

using kuTest::fileSystemPath;
using kuTest::URLHolder;
using testsupport::ScopedVariable;

// Gives nothing when there is no bundle, because then no resources URL comes back. With resolve
// false the path stays relative to the bundle, which the second test relies on.
std::optional<std::string> resourcesPath(bool resolve = true) {
    const URLHolder url(CFBundleCopyResourcesDirectoryURL(CFBundleGetMainBundle()));
    if (!url) {
        return std::nullopt;
    }
    return fileSystemPath(url.get(), resolve);
}

TEST(BundleTest, ResourcesFolderLiesInsideTheApplicationBundle) {
    struct Case {
        std::string executable;
        std::string resources;
    };
    const Case cases[] = {
        {"/Applications/Host 23/Host.app/Contents/MacOS/host-sim",
         "/Applications/Host 23/Host.app/Contents/Resources"},
        {"/opt/h%20st/\xC3\xBC;x/Host.app/Contents/MacOS/host-sim",
         "/opt/h%20st/\xC3\xBC;x/Host.app/Contents/Resources"},
        {"/Host.app/Contents/MacOS/host-sim", "/Host.app/Contents/Resources"},
        // Outside the application layout the executable's folder is the bundle and its resources.
        {"/opt/tools/host-sim", "/opt/tools"},
        {"/opt/Contents/bin/host-sim", "/opt/Contents/bin"},
        {"/host-sim", "/"},
    };
    // The loop changes the variable within one process and expects each answer to follow the
    // current setting, not the first one.
    for (const Case& c : cases) {
        const ScopedVariable env("KU_CF_MAIN_EXECUTABLE", c.executable);
        EXPECT_EQ(resourcesPath(), c.resources) << c.executable;
    }
}

TEST(BundleTest, ResourcesURLIsRelativeToTheBundle) {
    const ScopedVariable env("KU_CF_MAIN_EXECUTABLE", "/A/Host.app/Contents/MacOS/host-sim");
    EXPECT_EQ(resourcesPath(false), "Contents/Resources");
}

TEST(BundleTest, MainBundleStaysTheSameObject) {
    const ScopedVariable env("KU_CF_MAIN_EXECUTABLE", "/A/Host.app/Contents/MacOS/host-sim");
    const CFBundleRef first = CFBundleGetMainBundle();
    ASSERT_NE(first, nullptr);
    // Two calls under one setting must give the same pointer, not a fresh bundle each time.
    EXPECT_EQ(CFBundleGetMainBundle(), first);
}

TEST(BundleTest, RunningExecutableIsTheDefault) {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
    ASSERT_GT(length, 0);
    const std::string executable(self, static_cast<std::size_t>(length));
    // Precondition: the variable must be unset, or the bundle would not come from the running
    // executable.
    ASSERT_EQ(std::getenv("KU_CF_MAIN_EXECUTABLE"), nullptr);
    // The expected folder is the executable's path cut at its last slash, so "/build/tests/cf"
    // gives "/build/tests".
    EXPECT_EQ(resourcesPath(), executable.substr(0, executable.rfind('/')));
}

TEST(BundleTest, NoBundleWithoutAnAbsoluteExecutable) {
    const ScopedVariable env("KU_CF_MAIN_EXECUTABLE", "Host.app/Contents/MacOS/host-sim");
    EXPECT_EQ(CFBundleGetMainBundle(), nullptr);
    EXPECT_EQ(CFBundleCopyResourcesDirectoryURL(nullptr), nullptr);
}

TEST(BundleTest, ResourcesPathMustFitWithItsTerminatingZero) {
    const std::string folder = "/" + std::string(1000, 'f');
    const ScopedVariable env("KU_CF_MAIN_EXECUTABLE", folder + "/Host.app/Contents/MacOS/host-sim");
    const std::string expected = folder + "/Host.app/Contents/Resources";
    const URLHolder url(CFBundleCopyResourcesDirectoryURL(CFBundleGetMainBundle()));
    ASSERT_TRUE(url);
    // exact counts the terminating zero, so a buffer of exact bytes holds the path and its zero
    // and nothing more, while exact - 1 bytes leaves no room for the zero and must be refused.
    const CFIndex exact = static_cast<CFIndex>(expected.size() + 1);
    EXPECT_EQ(fileSystemPath(url.get(), true, exact), expected);
    EXPECT_EQ(fileSystemPath(url.get(), true, exact - 1), std::nullopt);
    EXPECT_EQ(fileSystemPath(url.get(), true, 1024), std::nullopt); // 1027 bytes with the zero
}

} // namespace
