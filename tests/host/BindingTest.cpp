// Binding an add-on to the host: the test add-on module is loaded with
// dlopen, as host-sim loads the product; the in-process library shows how
// the host treats entry points that refuse or throw.
#include <dlfcn.h>

#include "AddonSession.h"
#include "FunctionTable.h"
#include "InProcessAddon.h"

using namespace hosttest;

namespace {

// Collects the Debug reports that begin with "entry ", in the order the host logged them, so a
// test can compare the sequence of entry-point calls.
std::vector<std::string> entryLines(hostsim::Host& host) {
    std::vector<std::string> lines;
    for (const std::string& line : host.reports().texts(hostsim::ReportKind::Debug)) {
        // rfind with start position 0 only matches at the front, so this is a prefix test that
        // never scans the rest of the line.
        if (line.rfind("entry ", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Opens the module with dlopen and reads its entry table without ever binding a host function
// table. Every entry point is then expected to refuse: checkEnvironment answers APIAddon_Unknown
// and the other three answer APIERR_GENERAL.
TEST(HostBindingTest, EntryPointsBeforeTheTableAnswerZeroAndGeneralError) {
    // RTLD_NOW resolves every symbol at load, so a missing one fails here rather than at first
    // call, and RTLD_LOCAL keeps the module's symbols out of the global namespace.
    void* handle = dlopen(TEST_ADDON_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto getExported = reinterpret_cast<GetExportedFuncAddrsProc>(dlsym(handle, "GetExportedFuncAddrs"));
    ASSERT_NE(getExported, nullptr);
    API_AddOnEntryTable entries{};
    ASSERT_EQ(getExported(&entries), NoError);
    API_EnvirParams envir;
    EXPECT_EQ(entries.checkEnvironment(&envir), APIAddon_Unknown);
    EXPECT_EQ(entries.registerInterface(), APIERR_GENERAL);
    EXPECT_EQ(entries.initialize(), APIERR_GENERAL);
    EXPECT_EQ(entries.freeData(), APIERR_GENERAL);
    dlclose(handle);
}

// The module is loaded by AddonModule::load, and the test opens the same file again to reach an
// exported helper. Because binding through the module changes what that helper answers, both
// handles must reach the same loaded image.
TEST(HostBindingTest, AnEmptySlotAnswersNotSupported) {
    hostsim::Host host;
    std::string error;
    std::unique_ptr<hostsim::AddonModule> module = hostsim::AddonModule::load(TEST_ADDON_MODULE, error);
    ASSERT_NE(module, nullptr) << error;
    void* handle = dlopen(TEST_ADDON_MODULE, RTLD_NOW | RTLD_LOCAL);
    auto keepInMemory = reinterpret_cast<GSErrCode (*)()>(dlsym(handle, "TestAddon_KeepInMemory"));
    ASSERT_NE(keepInMemory, nullptr);

    // The function table is built for the folder that holds the module, as bundleOfModule derives
    // it (see the BundleFolderOfAModule test).
    const std::string bundle = hostsim::bundleOfModule(TEST_ADDON_MODULE);
    API_HostFunctionTable table = hostsim::makeFunctionTable(bundle.c_str());
    ASSERT_EQ(module->bind(table), NoError);
    EXPECT_EQ(keepInMemory(), NoError);
    EXPECT_TRUE(host.registrations().keepInMemory());

    // With one slot cleared, rebinding still succeeds, but the add-on's call through that empty
    // slot answers APIERR_NOTSUPPORTED instead of reaching the host.
    table.keepInMemory = nullptr;
    ASSERT_EQ(module->bind(table), NoError);
    EXPECT_EQ(keepInMemory(), APIERR_NOTSUPPORTED);

    // After unbind, the same call keeps answering APIERR_NOTSUPPORTED.
    module->unbind();
    EXPECT_EQ(keepInMemory(), APIERR_NOTSUPPORTED);
    dlclose(handle);
}

// start runs the entry points, and the session keeps each one's answer. The add-on registers one
// menu with four strings. stop must end with FreeData and remove the menu handler again.
TEST(HostBindingTest, AfterBindingTheEntryPointsRunInTheHostsOrder) {
    hostsim::Host host;
    std::string error;
    hostsim::AddonSession session(host, hostsim::AddonModule::load(TEST_ADDON_MODULE, error),
                                  hostsim::bundleOfModule(TEST_ADDON_MODULE));
    // If load failed, error holds its reason and is printed with the failure.
    ASSERT_TRUE(session.start()) << error;
    EXPECT_EQ(session.checkEnvironmentAnswer(), APIAddon_Normal);
    EXPECT_EQ(session.environment().addOnInfo.name.ToUTF8(), "Host Test Add-On");
    EXPECT_EQ(session.registerInterfaceAnswer(), NoError);
    EXPECT_EQ(session.initializeAnswer(), NoError);
    ASSERT_EQ(host.registrations().menus().size(), 1u);
    EXPECT_EQ(host.registrations().menus()[0].strings,
              (std::vector<std::string>{"Host Test", "Make Material", "Open Palette", "Throw"}));

    session.stop();
    // The Debug log must show exactly these four calls, in this order, and nothing else.
    EXPECT_EQ(entryLines(host), (std::vector<std::string>{"entry CheckEnvironment", "entry RegisterInterface",
                                                          "entry Initialize", "entry FreeData"}));
    EXPECT_EQ(host.registrations().menuHandler(32500), nullptr);
}

// The event loop never runs between the post and stop, so the command is still queued when the
// add-on unloads. The host drops it, leaves nothing pending and reports how many it dropped.
TEST(HostBindingTest, CommandsStillQueuedAtUnloadAreDropped) {
    hostsim::Host host;
    std::string error;
    hostsim::AddonSession session(host, hostsim::AddonModule::load(TEST_ADDON_MODULE, error),
                                  hostsim::bundleOfModule(TEST_ADDON_MODULE));
    ASSERT_TRUE(session.start()) << error;
    void* handle = dlopen(TEST_ADDON_MODULE, RTLD_NOW | RTLD_LOCAL);
    auto post = reinterpret_cast<GSErrCode (*)()>(dlsym(handle, "TestAddon_PostCommand"));
    ASSERT_NE(post, nullptr);
    ASSERT_EQ(post(), NoError);
    session.stop();
    dlclose(handle);
    EXPECT_EQ(host.eventLoop().pending(), 0u);
    EXPECT_TRUE(host.reports().contains(hostsim::ReportKind::Host, "1 posted command(s) dropped at unload"));
}

// A path that cannot be opened gives a null module, and the reason is written into error.
TEST(HostBindingTest, AFileThatCannotBeLoadedGivesAReason) {
    std::string error;
    EXPECT_EQ(hostsim::AddonModule::load("/nonexistent/Add-On", error), nullptr);
    EXPECT_FALSE(error.empty());
}

// For a path inside a ".bundle/Contents/MacOS" folder, the bundle folder itself is returned. For
// any other path, the containing directory is returned, e.g. "/build/libA.so" gives "/build".
TEST(HostBindingTest, BundleFolderOfAModule) {
    EXPECT_EQ(hostsim::bundleOfModule("/h/Add-Ons/K/A.bundle/Contents/MacOS/A"), "/h/Add-Ons/K/A.bundle");
    EXPECT_EQ(hostsim::bundleOfModule("/build/libA.so"), "/build");
}

// The in-process library: entry points that refuse or throw.
class SessionTest : public ::testing::Test {
protected:
    // The hooks are reset in both the constructor and the destructor, so lambdas set by one test
    // never outlive its fixture or leak into the next test.
    SessionTest() { entryHooks() = EntryHooks(); }
    ~SessionTest() override { entryHooks() = EntryHooks(); }

    hostsim::Host host;
    testsupport::TestBundle bundle{standardResources()};
    // Each hook lambda captures this and appends its name here, so a test can compare the exact
    // call order.
    std::vector<std::string> calls;
};

// When the environment check answers APIAddon_Unknown, start fails and the session is not running.
// Neither RegisterInterface nor FreeData runs, so calls holds only "check".
TEST_F(SessionTest, AnAddOnThatAnswersZeroAtTheCheckIsNotLoaded) {
    entryHooks().checkEnvironment = [this](API_EnvirParams*) {
        calls.push_back("check");
        return APIAddon_Unknown;
    };
    entryHooks().registerInterface = [this] {
        calls.push_back("register");
        return NoError;
    };
    entryHooks().freeData = [this] {
        calls.push_back("free");
        return NoError;
    };
    hostsim::AddonSession addon(
        host, hostsim::AddonModule::linked(GetExportedFuncAddrs, SetImportedFuncAddrs), bundle.path());
    EXPECT_FALSE(addon.start());
    EXPECT_FALSE(addon.running());
    EXPECT_EQ(calls, std::vector<std::string>{"check"});
    // A failed start leaves the module unbound, so the add-on's own API call answers
    // APIERR_NOTSUPPORTED.
    EXPECT_EQ(ACAPI_KeepInMemory(true), APIERR_NOTSUPPORTED); // unbound again
}

// The loop runs twice: once with an Initialize that returns an error code, and once with one that
// throws. In both rounds start fails and FreeData follows Initialize. The thrown exception's
// what() text ends up in the host's reports.
TEST_F(SessionTest, AnInitializeThatFailsOrThrowsEndsWithFreeDataAndUnload) {
    for (bool throws : {false, true}) {
        calls.clear();
        entryHooks().initialize = [this, throws]() -> GSErrCode {
            calls.push_back("initialize");
            if (throws) {
                throw std::runtime_error("initialize broke");
            }
            return APIERR_BADID;
        };
        entryHooks().freeData = [this] {
            calls.push_back("free");
            return NoError;
        };
        // A new session is built each round but the host is shared, so the exception report from
        // the second round is still there for the check after the loop.
        hostsim::AddonSession addon(
            host, hostsim::AddonModule::linked(GetExportedFuncAddrs, SetImportedFuncAddrs), bundle.path());
        EXPECT_FALSE(addon.start());
        EXPECT_EQ(calls, (std::vector<std::string>{"initialize", "free"})) << "throws " << throws;
    }
    EXPECT_TRUE(host.reports().contains(hostsim::ReportKind::Report,
                                        "An exception left the add-on in Initialize: initialize broke"));
}

} // namespace
