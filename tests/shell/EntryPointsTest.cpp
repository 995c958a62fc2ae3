// The entry points' answers and what they register, install, start and stop.
#include <tuple>

#include "APIErrors.h"
#include "ShellFixture.h"

namespace shelltest {
namespace {

using hostsim::ReportKind;

// The command and service types below are compared as plain numbers against what the host
// recorded. They must match the values the add-on registers, or every lookup of a handler by type
// fails.
constexpr GSType abcd = 0x41424344;
constexpr GSType importCommand = 0x494D50;
constexpr GSType countCommand = 0x434E54;

// Compares both halves of the module identifier, field by field, because the test needs the
// developer and the local part to match together.
bool sameID(const API_ModulID& a, const API_ModulID& b) {
    return a.developerID == b.developerID && a.localID == b.localID;
}

using EntryPoints = ShellTest;

// Walks the host's sequence CheckEnvironment, RegisterInterface, Initialize. The thread count
// stays at the fixture's baseline until Initialize and rises by exactly one after it, so any
// thread started earlier, or a link opened by Initialize, fails here.
TEST_F(EntryPoints, RegisterInstallAndStartTheTickThreadInTheHostsOrder) {
    const auto addOn = loadAddOn(host);
    EXPECT_EQ(addOn->checkEnvironment(), APIAddon_Normal);
    EXPECT_EQ(addOn->environment().addOnInfo.name.ToUTF8(), "Kavrel-Uston Importer");
    EXPECT_FALSE(addOn->environment().addOnInfo.description.IsEmpty());
    EXPECT_EQ(addOn->registerInterface(), NoError);
    EXPECT_EQ(threadCount(), baseline) << "nothing runs before Initialize";
    EXPECT_EQ(addOn->initialize(), NoError);

    const hostsim::Registrations& registered = host.registrations();
    const auto services = registered.services();
    ASSERT_EQ(services.size(), 3u);
    // Services are compared index by index: the one with version 4 first, then the import and the
    // count command at version 1. A change in registration order fails this even when the same
    // three are registered.
    const std::vector<std::pair<GSType, Int32>> expected = {{abcd, 4}, {importCommand, 1}, {countCommand, 1}};
    for (std::size_t i = 0; i < services.size(); ++i) {
        EXPECT_TRUE(sameID(std::get<0>(services[i]), addOnID));
        EXPECT_EQ(std::get<1>(services[i]), expected[i].first);
        EXPECT_EQ(std::get<2>(services[i]), expected[i].second);
    }
    const std::vector<hostsim::MenuRegistration> menus = registered.menus();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].menuResID, addOnMenu);
    EXPECT_EQ(menus[0].promptResID, 0);
    EXPECT_EQ(menus[0].position, 12);
    EXPECT_EQ(menus[0].flags, 1u);
    EXPECT_GE(menus[0].strings.size(), 2u);
    // Initialize must ask the host to keep the module loaded, because installed handlers and the
    // tick thread live in it.
    EXPECT_TRUE(registered.keepInMemory());
    EXPECT_NE(registered.commandHandler(addOnID, importCommand, 1), nullptr);
    EXPECT_NE(registered.commandHandler(addOnID, countCommand, 1), nullptr);
    EXPECT_NE(registered.menuHandler(addOnMenu), nullptr);
    EXPECT_EQ(threadCount(), baseline + 1) << "the tick thread runs, no link is opened";

    // The tick thread ends after FreeData returns, so the count is polled up to settleTimeout
    // rather than read once.
    EXPECT_EQ(addOn->freeData(), NoError);
    EXPECT_TRUE(waitForThreadCount(baseline, settleTimeout)) << "FreeData leaves the tick thread running";
}

// A failed service registration makes CheckEnvironment answer APIAddon_Unknown. The name and
// description are still filled in, so the host can show the add-on even when it declines to run.
TEST_F(EntryPoints, CheckEnvironmentAnswersZeroWhenTheServiceCannotBeRegistered) {
    host.injectFault("ACAPI_Register_SupportedService", APIERR_GENERAL);
    const auto addOn = loadAddOn(host);
    EXPECT_EQ(addOn->checkEnvironment(), APIAddon_Unknown);
    EXPECT_EQ(addOn->environment().addOnInfo.name.ToUTF8(), "Kavrel-Uston Importer");
    EXPECT_FALSE(addOn->environment().addOnInfo.description.IsEmpty());
}

// Each case builds its own host so its fault and its registrations never reach the fixture's host.
TEST_F(EntryPoints, RegisterInterfaceAnswersTheMenusRegistration) {
    const struct {
        const char* fault;
        GSErrCode answer;
        std::size_t menus;
    } cases[] = {
        {"ACAPI_Register_SupportedService", NoError, 1},
        {"ACAPI_Register_Menu", APIERR_BADPARS, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        hostsim::Host own;
        // The first case's answer is NoError, so APIERR_GENERAL is injected instead: a failed
        // service registration must not change RegisterInterface's answer, and the menu is still
        // registered. The second case passes APIERR_BADPARS through and expects that same code
        // back, with no menu.
        own.injectFault(c.fault, c.answer == NoError ? APIERR_GENERAL : c.answer);
        const auto addOn = loadAddOn(own);
        EXPECT_EQ(addOn->registerInterface(), c.answer);
        EXPECT_EQ(own.registrations().menus().size(), c.menus);
    }
}

// Initialize installs in a fixed order and answers the first failure's code. The cases check which
// handlers and threads exist after stopping at each step.
TEST_F(EntryPoints, InitializeStopsWhereAnInstallationFails) {
    const struct {
        const char* fault;
        bool commandHandlers;
        bool menuHandler;
        std::size_t tickThreads;
    } cases[] = {
        // Without its commands the add-on stops: no menu, no tick thread.
        {"ACAPI_Install_ModulCommandHandler", false, false, 0},
        // A menu handler that cannot be installed is answered, the tick thread runs all the same.
        {"ACAPI_Install_MenuHandler", true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        hostsim::Host own;
        own.injectFault(c.fault, APIERR_MODULNOTINSTALLED);
        const auto addOn = loadAddOn(own);
        ASSERT_EQ(addOn->checkEnvironment(), APIAddon_Normal);
        ASSERT_EQ(addOn->registerInterface(), NoError);
        EXPECT_EQ(addOn->initialize(), APIERR_MODULNOTINSTALLED);
        EXPECT_TRUE(own.registrations().keepInMemory());
        EXPECT_EQ(own.registrations().commandHandler(addOnID, importCommand, 1) != nullptr,
                  c.commandHandlers);
        EXPECT_EQ(own.registrations().commandHandler(addOnID, countCommand, 1) != nullptr, c.commandHandlers);
        EXPECT_EQ(own.registrations().menuHandler(addOnMenu) != nullptr, c.menuHandler);
        // threadCount counts the whole test process, so the fixture's baseline still applies to a
        // host made inside the test.
        EXPECT_EQ(threadCount(), baseline + c.tickThreads);
        EXPECT_EQ(addOn->freeData(), NoError);
        EXPECT_TRUE(waitForThreadCount(baseline, settleTimeout));
    }
}

// Runs load, FreeData and stop twice in the same host, proving the first load leaves nothing that
// disturbs the second.
TEST_F(EntryPoints, FreeDataClosesAnOpenPaletteAndTheNextLoadStartsAfresh) {
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        const auto addOn = loadAddOn(host);
        ASSERT_TRUE(addOn->start());
        ASSERT_EQ(host.chooseMenu(addOnMenu, 1), NoError);
        ASSERT_EQ(host.palettes().all().size(), 1u);
        const short palette = host.palettes().all()[0].id;

        EXPECT_EQ(addOn->freeData(), NoError);
        EXPECT_TRUE(host.palettes().all().empty());
        EXPECT_TRUE(host.registrations().windows().empty());
        // Exactly one destroy report for that palette's identifier: FreeData closes it once, and
        // the host does not close it again.
        EXPECT_EQ(count(ReportKind::Dialog, "DGDestroyPalette " + std::to_string(palette)), 1u);
        EXPECT_TRUE(waitForThreadCount(baseline, settleTimeout));
        // stop follows FreeData in each round, before the next load.
        addOn->stop();
        // The palette of the next load is a new one: the unloaded add-on kept no identifier.
        host.reports().clear();
    }
}

} // namespace
} // namespace shelltest
