// The installed host program loads the add-on from its install place and is driven by its script
// words: the menu, palette clicks and the palette's close.
#include "HostSimProcess.h"
#include "ShellFixture.h"
#include "Waiting.h"

namespace shelltest {
namespace {

// The installed host-sim, driven through its standard input.
class HostSimProcess : public testsupport::HostSimProcess {
public:
    HostSimProcess()
        : testsupport::HostSimProcess(testsupport::HostSimLaunch{installedHostSim(), {}, {}, {}}) {}
};

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

using HostSim = ShellTest;

TEST_F(HostSim, ScriptOpensThePaletteStartsAndStopsTheViewerAndQuits) {
    HostSimProcess hostSim;
    hostSim.send("menu 32500 1\n"
                 "palette click 1\n"
                 "palette click 2\n");
    ViewerRecord viewer;
    EXPECT_TRUE(waitForNewViewer({}, viewer));
    hostSim.send("palette close\n"
                 "quit\n");
    const int status = hostSim.finish();
    const std::string errors = hostSim.errors();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(has(errors, "[host] CheckEnvironment answered 1")) << errors;
    EXPECT_TRUE(has(errors, "[host] Initialize answered 0")) << errors;
    EXPECT_TRUE(has(errors, "[dg] DGCreateDockablePalette")) << errors;
    EXPECT_TRUE(has(errors, "[debug] Open web view")) << errors;
    EXPECT_TRUE(has(errors, "[host] FreeData answered 0")) << errors;
    EXPECT_FALSE(has(errors, "[script]")) << errors;
    EXPECT_FALSE(has(errors, "exception")) << errors;

    // The opener runs on its own: nothing orders its record before host-sim's end.
    EXPECT_TRUE(testsupport::waitUntil([] { return !openedURL().empty(); }, settleTimeout))
        << "the URL opener recorded no URL";
    const std::vector<ViewerRecord> viewers = viewerStarts();
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(viewers[0].executable, installedViewer());
    EXPECT_TRUE(terminated(viewers[0].pid));
}

} // namespace
} // namespace shelltest
