// The menu, the palette's messages and its product information button.
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "APIErrors.h"
#include "ShellFixture.h"
#include "Waiting.h"

namespace shelltest {
namespace {

using hostsim::ReportKind;

// The palette's GUID as text, compared with what the host recorded for both the first and a
// recreated palette.
const char* const paletteGuid = "BA2DFE04-E0E1-4E2B-84B9-5002A0AF886E";

using MenuAndPalette = StartedShellTest;

// The second choice of the first item must reuse the palette. There is still one palette and one
// modeless registration, while begin-events and show are reported once per choice.
TEST_F(MenuAndPalette, FirstItemCreatesThePaletteOnceAndShowsItAgain) {
    const short id = openPalette();
    ASSERT_NE(id, 0);
    const hostsim::Palette* palette = host.palettes().find(id);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->resID, 32400);
    EXPECT_EQ(palette->guid.ToUniString().ToUTF8(), paletteGuid);
    EXPECT_EQ(palette->items.size(), 2u);
    EXPECT_TRUE(palette->shown);
    const std::vector<hostsim::ModelessWindow> windows = host.registrations().windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].referenceID, id);
    // The control flags are compared as one whole value, so any added or removed flag fails.
    EXPECT_EQ(windows[0].controlFlags, 503u);
    EXPECT_TRUE(windows[0].guid == APINULLGuid);
    // Focus is set only when the palette is created; the later re-show below adds no second focus
    // report.
    EXPECT_EQ(count(ReportKind::Dialog, "DGSetFocus " + std::to_string(id) + " -1"), 1u);

    EXPECT_EQ(host.chooseMenu(addOnMenu, 1), NoError);
    EXPECT_EQ(host.palettes().all().size(), 1u);
    EXPECT_EQ(host.registrations().windows().size(), 1u);
    EXPECT_EQ(count(ReportKind::Dialog, "DGBeginProcessEvents " + std::to_string(id)), 2u);
    EXPECT_EQ(count(ReportKind::Dialog, "DGShowModelessDialog " + std::to_string(id) + " 0"), 2u);
}

// Item 2 runs its step but opens nothing. Item 1 opens the palette only when its undoable step
// runs, so the injected fault makes the menu answer that fault with no palette.
TEST_F(MenuAndPalette, OnlyTheFirstItemOpensThePaletteAndAllRunInTheImporterStep) {
    EXPECT_EQ(host.chooseMenu(addOnMenu, 2), NoError);
    EXPECT_TRUE(host.palettes().all().empty());

    // The menu answers what its undoable step answers; a step that cannot run opens nothing.
    host.injectFault("ACAPI_CallUndoableCommand", APIERR_NEEDSUNDOSCOPE);
    EXPECT_EQ(host.chooseMenu(addOnMenu, 1), APIERR_NEEDSUNDOSCOPE);
    EXPECT_TRUE(host.palettes().all().empty());
    // Faults are cleared before the third choice, or the step would fail again and open nothing.
    host.faults().clearAll();
    EXPECT_EQ(host.chooseMenu(addOnMenu, 1), NoError);
    EXPECT_EQ(host.palettes().all().size(), 1u);
    // The step runs but records nothing to undo.
    EXPECT_EQ(host.undoStack().depth(), 0u) << "the step changes nothing in the project";
}

// The handler is called directly with a foreign menu resource. The fault injected into the
// undoable call would make the answer non-zero if a step ran, so NoError shows none did.
TEST_F(MenuAndPalette, AnotherMenuIsAnsweredZeroWithoutAStep) {
    APIMenuCommandProc* handler = host.registrations().menuHandler(addOnMenu);
    ASSERT_NE(handler, nullptr);
    host.injectFault("ACAPI_CallUndoableCommand", APIERR_GENERAL);
    API_MenuParams params{};
    params.menuItemRef.menuResID = addOnMenu + 1;
    params.menuItemRef.itemIndex = 1;
    EXPECT_EQ(handler(&params), NoError);
    EXPECT_TRUE(host.palettes().all().empty());
}

// Closing removes the modeless registration. The next menu choice makes a palette with a new
// identifier but the same GUID.
TEST_F(MenuAndPalette, ClosedPaletteIsUnregisteredAndTheMenuMakesANewOne) {
    const short first = openPalette();
    ASSERT_TRUE(host.closePalette());
    EXPECT_TRUE(host.registrations().windows().empty());

    const short second = openPalette();
    EXPECT_NE(second, first);
    ASSERT_EQ(host.palettes().all().size(), 1u);
    EXPECT_EQ(host.palettes().all()[0].guid.ToUniString().ToUTF8(), paletteGuid);
    EXPECT_EQ(host.registrations().windows().size(), 1u);
}

// sendPaletteMessage answers the palette callback's result: -1 on the close box lets the host
// close it, while other items and messages answer 0 and keep the palette.
TEST_F(MenuAndPalette, CloseBoxLetsThePaletteCloseAndOtherMessagesAnswerZero) {
    const short id = openPalette();
    EXPECT_EQ(host.sendPaletteMessage(id, DG_MSG_CLICK, DG_CLOSEBOX), -1);
    for (const short item : std::initializer_list<short>{0, 3, 99}) {
        EXPECT_EQ(host.sendPaletteMessage(id, DG_MSG_CLICK, item), 0) << "item " << item;
    }
    for (const short message : std::initializer_list<short>{2, 5, 13}) {
        EXPECT_EQ(host.sendPaletteMessage(id, message, 0), 0) << "message " << message;
    }
    EXPECT_EQ(host.palettes().all().size(), 1u);

    // Only the host's own close-box click closes the palette; the bare message above did not.
    ASSERT_TRUE(host.clickPalette(DG_CLOSEBOX));
    EXPECT_TRUE(host.palettes().all().empty());
    EXPECT_TRUE(host.registrations().windows().empty());
}

// Reports are cleared first, so the expected list is the whole record: begin and end with no item
// moved or resized between them.
TEST_F(MenuAndPalette, ResizeMovesNoItem) {
    const short id = openPalette();
    host.reports().clear();
    EXPECT_EQ(host.sendPaletteMessage(id, DG_MSG_GROW, 0), 0);
    const std::vector<std::string> expected = {"DGBeginMoveGrowItems " + std::to_string(id),
                                               "DGEndMoveGrowItems " + std::to_string(id)};
    EXPECT_EQ(texts(ReportKind::Dialog), expected);
}

// A refused modeless registration is written as one debug line. The palette is still created and
// kept.
TEST_F(MenuAndPalette, FailedModelessRegistrationIsWrittenAndThePaletteStays) {
    host.injectFault("ACAPI_RegisterModelessWindow", APIERR_GENERAL);
    openPalette();
    EXPECT_EQ(count(ReportKind::Debug, "ACAPI_RegisterModelessWindow failed"), 1u);
    EXPECT_EQ(host.palettes().all().size(), 1u);
}

// The loop covers every message identifier from ClosePalette to IsPaletteVisible, assuming they
// form one contiguous range. The palette must survive all of them, closing included.
TEST_F(MenuAndPalette, ControlCallbackAnswersNoErrorToEveryMessage) {
    const short id = openPalette();
    const std::vector<hostsim::ModelessWindow> windows = host.registrations().windows();
    ASSERT_EQ(windows.size(), 1u);
    for (int message = APIPalMsg_ClosePalette; message <= APIPalMsg_IsPaletteVisible; ++message) {
        EXPECT_EQ(windows[0].callback(id, static_cast<API_PaletteMessageID>(message), 0), NoError);
    }
    EXPECT_EQ(host.palettes().all().size(), 1u);
}

// The opener blocks until the test lets it go, as one that hands over to a browser in the
// foreground does until that browser is closed: the host goes on in the meantime.
TEST_F(MenuAndPalette, ProductInformationButtonOpensThePageWithoutHoldingTheHost) {
    // A FIFO in the records folder. Opening it blocks until the other end is opened, which lets
    // the test hold the opener and then release it. mkfifo fails if the name exists, and
    // clearRecords in SetUp removes it.
    const std::string hold = recordsFolder() + "/opener-hold";
    ASSERT_EQ(mkfifo(hold.c_str(), 0600), 0);
    // Lets a waiting opener go if the click does not return by itself, so that a fault fails the
    // test instead of hanging it.
    std::promise<void> clicked;
    // After 20 seconds without a click, a non-blocking write open releases an opener blocked on
    // the read end. If no reader has it open, the open fails and nothing is done.
    std::thread rescue([&hold, done = clicked.get_future()] {
        if (done.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
            const int fd = open(hold.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                close(fd);
            }
        }
    });
    openPalette();
    const bool answered = host.clickPalette(1);
    // The promise is set before join, so the rescue thread wakes at once instead of waiting out
    // its timeout.
    clicked.set_value();
    rescue.join();
    ASSERT_TRUE(answered);
    OpenerRecord opener;
    ASSERT_TRUE(testsupport::waitUntil([&] { return openerStarted(opener); }, settleTimeout));
    // The opener writes the URL only after it is released. An empty URL here means the click
    // returned while the opener was still held.
    EXPECT_TRUE(openedURL().empty()) << "the click returned only after the opener had ended";
    EXPECT_EQ(host.chooseMenu(addOnMenu, 1), NoError) << "the host's next step runs while the opener waits";

    // A blocking write open waits for the opener's read end. Closing it right away lets the
    // opener's read end without data, and the opener goes on.
    const int release = open(hold.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(release, 0);
    close(release);
    EXPECT_TRUE(testsupport::waitUntil([] { return !openedURL().empty(); }, settleTimeout));
    EXPECT_EQ(openedURL(), std::string("https://") + KU_PRODUCT_INFO_HOST +
                               "/bim/revit-archicad-bim-plugin-von-kavrel-uston");
    EXPECT_TRUE(testsupport::waitUntil([&] { return processEnded(opener.pid); }, settleTimeout))
        << "the opener did not end";
    // The ended opener was reaped, so no zombie child of this process remains.
    EXPECT_FALSE(anyZombieChild());
    EXPECT_TRUE(viewerStarts().empty());
    // Only the tick thread beyond the baseline: the button starts no link and leaves no thread
    // waiting on the opener.
    EXPECT_EQ(threadCount(), baseline + 1) << "no link is started, and no thread waits for the opener";
}

} // namespace
} // namespace shelltest
