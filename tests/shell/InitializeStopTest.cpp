// Initialize installs the import command's handler, then the count command's: when the second
// installation fails it stops there, with the first handler in place and nothing after it.
#include <memory>
#include <string>

#include "APIErrors.h"
#include "FunctionTable.h"
#include "ShellFixture.h"

namespace shelltest {
namespace {

constexpr GSType importCommand = 0x494D50;
constexpr GSType countCommand = 0x434E54;

// The host's own installation for every command but the count command, which it refuses.
GSErrCode (*hostInstall)(const API_ModulID&, GSType, Int32, APIModulCommandProc*) = nullptr;

GSErrCode refuseTheCountCommand(const API_ModulID& owner, GSType command, Int32 version,
                                APIModulCommandProc* handler) {
    return command == countCommand ? APIERR_MODULNOTINSTALLED : hostInstall(owner, command, version, handler);
}

using InitializeStop = ShellTest;

TEST_F(InitializeStop, AFailedCountHandlerLeavesTheImportHandlerAndStartsNothingMore) {
    const std::string bundle = addOnBundle();
    API_HostFunctionTable table = hostsim::makeFunctionTable(bundle.c_str());
    hostInstall = table.installModulCommandHandler;
    table.installModulCommandHandler = refuseTheCountCommand;

    const std::unique_ptr<hostsim::AddonSession> addOn = loadAddOn(host, table);
    ASSERT_EQ(addOn->checkEnvironment(), APIAddon_Normal);
    ASSERT_EQ(addOn->registerInterface(), NoError);

    EXPECT_EQ(addOn->initialize(), APIERR_MODULNOTINSTALLED);
    EXPECT_TRUE(host.registrations().keepInMemory());
    EXPECT_NE(host.registrations().commandHandler(addOnID, importCommand, 1), nullptr);
    EXPECT_EQ(host.registrations().commandHandler(addOnID, countCommand, 1), nullptr);
    EXPECT_EQ(host.registrations().menuHandler(addOnMenu), nullptr);
    EXPECT_EQ(threadCount(), baseline) << "no tick thread";

    EXPECT_EQ(addOn->freeData(), NoError);
    EXPECT_TRUE(waitForThreadCount(baseline, settleTimeout));
}

} // namespace
} // namespace shelltest
