// The add-on's own steps carry the names it gives them, as the host's undo
// menu would show them: its menu step and the step of each of its commands,
// also when a step changes nothing. The add-on's library is linked into this
// program and bound to a simulated host.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AddOnCommands.h"
#include "FunctionTable.h"
#include "Globals.h"
#include "Host.h"
#include "HostTable.h"
#include "MenuCommand.h"
#include "TestBundle.h"
#include "TestResources.h"

namespace {

const char* const wallBuildup = "*cDWB* Au\xC3\x9F"
                                "enwand\n/*start\nStep name wall\n"
                                "Gipskarton\tFinish\t0.0125\tGipskartonplatte\n"
                                "Herausgeber\tKavrel-Uston\n";

class AddonStepNames : public ::testing::Test {
protected:
    AddonStepNames() : bundle(hosttest::standardResources()) {
        const API_HostFunctionTable table = hostsim::makeFunctionTable(bundle.path().c_str());
        SetImportedFuncAddrs(&table);
    }
    ~AddonStepNames() override {
        host.closePalette();
        SetImportedFuncAddrs(nullptr);
    }
    AddonStepNames(const AddonStepNames&) = delete;
    AddonStepNames& operator=(const AddonStepNames&) = delete;

    hostsim::Host host;
    testsupport::TestBundle bundle;
};

TEST_F(AddonStepNames, MenuStepIsImporterAndBothCommandsAreImportFiles) {
    API_MenuParams menu{};
    menu.menuItemRef.menuResID = 32500;
    menu.menuItemRef.itemIndex = 1;
    ASSERT_EQ(MenuCommandHandler(&menu), NoError);
    ASSERT_EQ(host.palettes().all().size(), 1u) << "the menu step opened the palette";

    currentElementData.store(std::make_shared<const std::string>(wallBuildup));
    ASSERT_EQ(Create_Import_Handler(nullptr, nullptr, true), NoError);
    ASSERT_EQ(Create_Count_Handler(nullptr, nullptr, true), NoError);

    EXPECT_EQ(host.undoStack().ranNames(),
              (std::vector<std::string>{"Importer", "importFiles", "importFiles"}));
    EXPECT_EQ(host.undoStack().names(), std::vector<std::string>{"importFiles"})
        << "only the import changed the project";
}

} // namespace
