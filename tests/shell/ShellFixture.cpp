/*
 * Helpers shared by the shell fixtures: counting exact report lines, clicking the viewer button
 * and waiting for the new viewer, and opening the palette from the menu.
 */
#include "ShellFixture.h"

#include <algorithm>

namespace shelltest {

std::size_t ShellTest::count(hostsim::ReportKind kind, const std::string& text) {
    const std::vector<std::string> lines = texts(kind);
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
}

ViewerRecord ShellTest::clickViewerButton() {
    // The viewers known before the click, so waitForNewViewer only accepts one started after it.
    const std::set<int> known = knownViewers();
    EXPECT_TRUE(host.clickPalette(2));
    ViewerRecord started;
    EXPECT_TRUE(waitForNewViewer(known, started)) << "no viewer started";
    return started;
}

short StartedShellTest::openPalette() {
    EXPECT_EQ(host.chooseMenu(addOnMenu, 1), NoError);
    const hostsim::Palette* palette = host.palettes().latest();
    return palette != nullptr ? palette->id : static_cast<short>(0);
}

} // namespace shelltest
