// The add-on's menu and palette, through the test add-on module: the palette
// is created with its init message, clicks reach its callback, a close-box
// click that the callback agrees to and "palette close" send the close
// message and close it.
#include "AddonSession.h"
#include "InProcessAddon.h"

using namespace hosttest;

namespace {

// The fixture loads the test add-on module from its file into a Host of its own and starts it in
// the constructor. error receives any load message.
class PalettesTest : public ::testing::Test {
protected:
    // The members are declared host, error, session, so host and error exist before session's
    // initializer uses them. A failed start prints whatever load wrote into error.
    PalettesTest()
        : session(host, hostsim::AddonModule::load(TEST_ADDON_MODULE, error),
                  hostsim::bundleOfModule(TEST_ADDON_MODULE)) {
        EXPECT_TRUE(session.start()) << error;
    }

    // Keeps the debug reports that start with "palette ", in the order they were reported; rfind
    // at 0 tests only the start of each line.
    std::vector<std::string> paletteLines() {
        std::vector<std::string> lines;
        for (const std::string& line : host.reports().texts(hostsim::ReportKind::Debug)) {
            if (line.rfind("palette ", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    hostsim::Host host;
    std::string error;
    hostsim::AddonSession session;
};

TEST_F(PalettesTest, AMenuItemMakesItsStep) {
    EXPECT_EQ(host.chooseMenu(32500, 1), NoError);
    EXPECT_NE(host.project().attributes.findByName(API_BuildingMaterialID, "Menu Material"), nullptr);
    EXPECT_EQ(host.undoStack().names(), std::vector<std::string>{"Menu material"});
    // A menu ID the module did not register answers APIERR_BADID.
    EXPECT_EQ(host.chooseMenu(32501, 1), APIERR_BADID);
}

TEST_F(PalettesTest, AnExceptionAcrossTheModuleBoundaryIsCaught) {
    // Item 3 throws out of the module. The host answers APIERR_GENERAL and reports it, yet the
    // material made before the throw remains and its step stays on the undo stack.
    EXPECT_EQ(host.chooseMenu(32500, 3), APIERR_GENERAL);
    EXPECT_NE(host.project().attributes.findByName(API_BuildingMaterialID, "Thrown Material"), nullptr);
    EXPECT_EQ(host.undoStack().depth(), 1u);
    EXPECT_TRUE(host.reports().contains(hostsim::ReportKind::Report,
                                        "An exception left the add-on in the menu handler of menu 32500: "
                                        "test add-on threw"));
}

TEST_F(PalettesTest, ThePaletteGetsItsMessages) {
    ASSERT_EQ(host.chooseMenu(32500, 2), NoError);
    const hostsim::Palette* palette = host.palettes().latest();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->title, "Host Test Palette");
    EXPECT_EQ(palette->items, (std::vector<std::string>{"Info", "Start"}));
    const std::string id = std::to_string(palette->id);

    // clickPalette answers true while a palette is open; clicking item 2 leaves it open.
    EXPECT_TRUE(host.clickPalette(2));
    EXPECT_NE(host.palettes().latest(), nullptr);
    EXPECT_TRUE(host.clickPalette(-1)); // the callback answers -1: the palette closes
    EXPECT_EQ(host.palettes().latest(), nullptr);
    // Once the palette is closed, a click answers false and sends nothing, so the lines end with
    // the close message.
    EXPECT_FALSE(host.clickPalette(1));
    // The expected messages are 1 at creation, 4 for each click with its item, and 3 on close.
    EXPECT_EQ(paletteLines(), (std::vector<std::string>{"palette " + id + " message 1 item 0",
                                                        "palette " + id + " message 4 item 2",
                                                        "palette " + id + " message 4 item -1",
                                                        "palette " + id + " message 3 item 0"}));
}

TEST_F(PalettesTest, PaletteCloseSendsTheCloseMessageThenClosesIt) {
    ASSERT_EQ(host.chooseMenu(32500, 2), NoError);
    EXPECT_TRUE(host.closePalette());
    EXPECT_EQ(host.palettes().latest(), nullptr);
    // A second close finds no palette, answers false and adds no line.
    EXPECT_FALSE(host.closePalette());
    ASSERT_EQ(paletteLines().size(), 2u);
    EXPECT_NE(paletteLines()[1].find("message 3"), std::string::npos);
}

TEST_F(PalettesTest, APostedCommandOfTheModuleRuns) {
    const API_ModulID self{testDeveloperID, testLocalID};
    // The module posts a command to itself with parameter 1. runUntilIdle, given up to 5 seconds,
    // must run it, and the command names its material after that parameter.
    ASSERT_EQ(host.postCommand(self, 0x545354, 1, nullptr, false, nullptr), NoError);
    EXPECT_TRUE(host.runUntilIdle(5.0));
    EXPECT_NE(host.project().attributes.findByName(API_BuildingMaterialID, "Command Material 1"), nullptr);
}

} // namespace
