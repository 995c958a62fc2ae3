// The ArchiCAD folder and the two paths under it.
#include <gtest/gtest.h>

#include <string>

#include "InstallPlace.h"
#include "ScopedVariable.h"

namespace {

// The stand-in platform takes the running host's executable from this variable.
class HostExecutable {
public:
    // Each test case builds one inside its own loop body or block, so the variable is set for that
    // case only.
    explicit HostExecutable(const std::string& path) : variable("KU_CF_MAIN_EXECUTABLE", path) {}

private:
    testsupport::ScopedVariable variable;
};

const std::string bundleResources =
    "/Add-Ons/Kavrel-Uston/Kavrel-Uston-Archicad-23-Addon.bundle/Contents/Resources/";

TEST(InstallPlace, FolderThatHoldsTheHostApplication) {
    const struct {
        const char* executable;
        const char* folder;
    } cases[] = {
        {"/Applications/Host 23/Host.app/Contents/MacOS/host-sim", "/Applications/Host 23"},
        {"/opt/h\xC3\xBCst/Host.app/Contents/MacOS/host-sim", "/opt/h\xC3\xBCst"},
        {"/Host.app/Contents/MacOS/host-sim", ""},
    };
    // The folder is the executable's path with four components cut: host-sim, MacOS, Contents and
    // Host.app. An app at the root gives the empty folder and still counts as success. Non-ASCII
    // bytes pass through unchanged.
    for (const auto& c : cases) {
        const HostExecutable host(c.executable);
        std::string folder = "unchanged";
        ASSERT_TRUE(getArchiCadFolder(folder)) << c.executable;
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(viewerPath(folder), folder + bundleResources + "browsePane/Contents/MacOS/browsePane");
        EXPECT_EQ(trustAnchorPath(folder), folder + bundleResources + "cert.cer");
    }
}

TEST(InstallPlace, ResourcesPathMustFitIn1024Bytes) {
    // The resources folder adds "/Host.app/Contents/Resources" (28 bytes) to the host folder.
    const std::string fits = "/" + std::string(1023 - 28 - 1, 'a');
    const std::string tooLong = fits + "a";
    {
        const HostExecutable host(fits + "/Host.app/Contents/MacOS/host-sim");
        std::string folder;
        ASSERT_TRUE(getArchiCadFolder(folder));
        EXPECT_EQ(folder, fits);
    }
    {
        const HostExecutable host(tooLong + "/Host.app/Contents/MacOS/host-sim");
        std::string folder = "unchanged";
        EXPECT_FALSE(getArchiCadFolder(folder));
        // On failure the out-parameter is left as it was, which the "unchanged" seed shows.
        EXPECT_EQ(folder, "unchanged");
    }
}

TEST(InstallPlace, EachCutRemovesOneComponent) {
    const struct {
        const char* path;
        const char* cut;
    } cases[] = {
        {"/a/b/c", "/a/b"}, {"/a/b/", "/a/b"}, {"/a", ""}, {"/", ""}, {"no-slash", "no-slash"}, {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withoutLastComponent(c.path), c.cut) << c.path;
    }
}

} // namespace
