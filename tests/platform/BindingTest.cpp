// Binding an add-on to a host and forwarding through the host's table. This
// binary stands in for the add-on: it defines the four entry points.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ACAPinc.h"
#include "DG.h"
#include "HostTable.h"
#include "TestBundle.h"

namespace {

// entryCalls records this binary's entry points in call order; hostCalls records each fake host
// function as a text that the tests compare whole.
std::vector<std::string> entryCalls;
std::vector<std::string> hostCalls;
// The module id that the last service registration handed to the host; SetUp resets it to zeros.
API_ModulID lastOwner = {0, 0};

// Resources written into the test bundle: the tests expect the MDID numbers to reach the host as
// the owner's developer and local ids, and the STR, MENU and DIALOG entries to be found by
// resource id and index.
const std::string resourceText = "# test resources\n"
                                 "MDID 1263878485 1096110405\n"
                                 "STR 32000 1 Kavrel-Uston\n"
                                 "STR 32000 2 Imports buildups\n"
                                 "MENU 32500 0 Kavrel-Uston\n"
                                 "MENU 32500 1 Open palette\n"
                                 "DIALOG 32400 0 Buildups\n"
                                 "DIALOG 32400 2 Open viewer\n";

GSErrCode HostKeepInMemory(bool keep) {
    hostCalls.push_back(keep ? "keep" : "release");
    return NoError;
}

GSErrCode HostRegisterService(const API_ModulID& owner, GSType cmdID, Int32 version) {
    lastOwner = owner;
    hostCalls.push_back("service " + std::to_string(cmdID) + " v" + std::to_string(version));
    return NoError;
}

GSErrCode HostRegisterMenu(const API_ModulID&, short resID, short, APIMenuCodeID code, GSFlags flags,
                           const GS::Array<GS::UniString>& strings) {
    // Resource id, menu code and flags print in decimal, and each menu string follows after a bar,
    // so the expected text shows which resource strings the registration gathered.
    std::string call =
        "menu " + std::to_string(resID) + " " + std::to_string(code) + " " + std::to_string(flags);
    for (const GS::UniString& text : strings)
        call += "|" + text.ToUTF8();
    hostCalls.push_back(call);
    return NoError;
}

short HostCreatePalette(const API_HostDialogResource& dialog, DGDialCallBack, DGUserData,
                        const GS::Guid& guid) {
    std::string call = "palette " + std::to_string(dialog.resID) + " " + dialog.title.ToUTF8();
    // An item index that the resource leaves out arrives as an empty text, which gives the
    // adjacent bars in the expected "Buildups||Open viewer".
    for (const GS::UniString& text : dialog.itemTexts)
        call += "|" + text.ToUTF8();
    hostCalls.push_back(call + " " + guid.ToUniString().ToUTF8());
    // 7 stands for the host's palette reference, so the test can see that the answer passes back
    // through DGCreateDockablePalette unchanged.
    return 7;
}

GSErrCode HostWriteReport(const char* text, bool withDial) {
    hostCalls.push_back(std::string("report ") + (withDial ? "alert " : "") + text);
    return NoError;
}

// Value-initialisation leaves every function slot null, so only the slots a test assigns are
// bound; structSize must equal this build's layout for the table to be accepted.
API_HostFunctionTable EmptyTable(const char* bundlePath) {
    API_HostFunctionTable table{};
    table.structSize = sizeof(API_HostFunctionTable);
    table.addOnBundlePath = bundlePath;
    return table;
}

class BindingTest : public ::testing::Test {
protected:
    // The recorders live at namespace scope and would otherwise carry calls over from the previous
    // test.
    void SetUp() override {
        entryCalls.clear();
        hostCalls.clear();
        lastOwner = {0, 0};
    }
    // Unbinding after each test lets UnboundCallsAnswerNotSupported and the first half of
    // EntryPointsWaitForTheHostsTable see no host at all.
    void TearDown() override { SetImportedFuncAddrs(nullptr); }

    testsupport::TestBundle bundle{resourceText};
};

// Before a table is bound, checkEnvironment answers 0 and the other entry points answer
// APIERR_GENERAL, and none of them reaches this binary's definitions. Once a table is bound, each
// entry point forwards, and its own result, such as Initialize's 17, comes back unchanged.
TEST_F(BindingTest, EntryPointsWaitForTheHostsTable) {
    API_AddOnEntryTable entries{};
    ASSERT_EQ(GetExportedFuncAddrs(&entries), NoError);
    API_EnvirParams envir;
    EXPECT_EQ(entries.checkEnvironment(&envir), 0);
    EXPECT_EQ(entries.registerInterface(), APIERR_GENERAL);
    EXPECT_EQ(entries.initialize(), APIERR_GENERAL);
    EXPECT_EQ(entries.freeData(), APIERR_GENERAL);
    EXPECT_TRUE(entryCalls.empty());

    const API_HostFunctionTable table = EmptyTable(bundle.path().c_str());
    ASSERT_EQ(SetImportedFuncAddrs(&table), NoError);
    EXPECT_EQ(entries.checkEnvironment(&envir), APIAddon_Normal);
    EXPECT_EQ(entries.registerInterface(), NoError);
    EXPECT_EQ(entries.initialize(), 17);
    EXPECT_EQ(entries.freeData(), NoError);
    EXPECT_EQ(entryCalls,
              (std::vector<std::string>{"CheckEnvironment", "RegisterInterface", "Initialize", "FreeData"}));
    // CheckEnvironment read STR 32000 index 1 through the add-on's resource module, so this name
    // shows the bundle's resources were found.
    EXPECT_EQ(envir.addOnInfo.name, "Kavrel-Uston");
}

TEST_F(BindingTest, ATableOfAnotherLayoutIsRefused) {
    API_HostFunctionTable table = EmptyTable(bundle.path().c_str());
    // Shrinking structSize by 8 mimics a table of another layout; once it is refused nothing is
    // bound, so a call such as ACAPI_KeepInMemory answers APIERR_NOTSUPPORTED.
    table.structSize -= 8;
    EXPECT_EQ(SetImportedFuncAddrs(&table), APIERR_BADPARS);
    EXPECT_EQ(ACAPI_KeepInMemory(true), APIERR_NOTSUPPORTED);
    EXPECT_EQ(GetExportedFuncAddrs(nullptr), APIERR_BADPARS);
}

TEST_F(BindingTest, EmptySlotsAnswerNotSupported) {
    const API_HostFunctionTable table = EmptyTable(bundle.path().c_str());
    ASSERT_EQ(SetImportedFuncAddrs(&table), NoError);

    API_Attribute attribute{};
    API_Element element{};
    API_PropertyGroup group;
    API_PropertyDefinition definition;
    API_Property property;
    GS::Array<API_Guid> guids;
    API_ServerApplicationInfo info;
    // Every call here lands on a slot that the empty table left null; collecting the answers in an
    // array lets the loop below report the failing call by its index.
    const GSErrCode answers[] = {
        ACAPI_KeepInMemory(true),
        ACAPI_Register_SupportedService(0x41424344, 4),
        ACAPI_Register_Menu(32500, 0, MenuCode_UserDef, 1),
        ACAPI_Install_MenuHandler(32500, nullptr),
        ACAPI_Command_CallFromEventLoop(nullptr, 0x494D50, 1, nullptr, false, nullptr),
        ACAPI_CallUndoableCommand("importFiles", [] { return NoError; }),
        ACAPI_WriteReport("%s", true, "x"),
        ACAPI_Environment(APIEnv_ApplicationID, &info),
        ACAPI_Attribute_Get(&attribute),
        ACAPI_Attribute_CreateExt(&attribute, nullptr),
        ACAPI_Element_Create(&element, nullptr),
        ACAPI_Element_GetElemList(API_WallID, &guids),
        ACAPI_Property_CreatePropertyGroup(group),
        ACAPI_Property_CreatePropertyDefinition(definition),
        ACAPI_Element_SetProperty(APINULLGuid, property),
        ACAPI_ElementList_AddProperty(property, guids),
    };
    for (size_t i = 0; i < sizeof(answers) / sizeof(answers[0]); ++i)
        EXPECT_EQ(answers[i], APIERR_NOTSUPPORTED) << "call " << i;
    // Calls that return no GSErrCode answer a neutral value instead: false, a zero palette
    // reference, or zero from the alert.
    EXPECT_FALSE(ACAPI_Element_IsPropertyDefinitionAvailable(APINULLGuid, APINULLGuid));
    EXPECT_EQ(DGCreateDockablePalette(ACAPI_GetOwnResModule(), 32400, 0, nullptr, 0, GS::Guid()), 0);
    EXPECT_FALSE(DGIsDialogOpen(1));
    EXPECT_EQ(DGAlert(DG_ERROR, "Error", "text", "", "Ok"), 0);
    DGDestroyPalette(1); // nothing to call, nothing to fail
}

// With no table bound, calls still answer, and a string lookup empties its output even when the
// output held text before.
TEST_F(BindingTest, UnboundCallsAnswerNotSupported) {
    EXPECT_EQ(ACAPI_Command_Test(nullptr, 0x494D50, 1), APIERR_NOTSUPPORTED);
    EXPECT_EQ(ACAPI_GetOwnResModule(), 0);
    GS::UniString text("left over");
    EXPECT_FALSE(RSGetIndString_ParamAdapter(&text, 32000, 1, 1));
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(BindingTest, RegistrationNamesTheAddOnAndItsResources) {
    API_HostFunctionTable table = EmptyTable(bundle.path().c_str());
    table.keepInMemory = HostKeepInMemory;
    table.registerSupportedService = HostRegisterService;
    table.registerMenu = HostRegisterMenu;
    table.dgCreateDockablePalette = HostCreatePalette;
    ASSERT_EQ(SetImportedFuncAddrs(&table), NoError);

    EXPECT_EQ(ACAPI_KeepInMemory(true), NoError);
    EXPECT_EQ(ACAPI_Register_SupportedService(0x41424344, 4), NoError);
    // The owner comes from the MDID resource line and not from any argument of the registration
    // call.
    EXPECT_EQ(lastOwner.developerID, 1263878485u);
    EXPECT_EQ(lastOwner.localID, 1096110405u);
    EXPECT_EQ(ACAPI_Register_Menu(32500, 0, MenuCode_UserDef, 1), NoError);
    // There is no MENU 32501 in the resources, so the call answers APIERR_BADID and hostCalls gets
    // no second menu line.
    EXPECT_EQ(ACAPI_Register_Menu(32501, 0, MenuCode_UserDef, 1), APIERR_BADID);
    const GS::Guid guid("{ba2dfe04-e0e1-4e2b-84b9-5002a0af886e}");
    EXPECT_EQ(
        DGCreateDockablePalette(ACAPI_GetOwnResModule(), 32400, ACAPI_GetOwnResModule(), nullptr, 0, guid),
        7);
    // DIALOG 32401 is absent too, so the answer is 0 and the host receives no palette call.
    EXPECT_EQ(DGCreateDockablePalette(ACAPI_GetOwnResModule(), 32401, 0, nullptr, 0, guid), 0);
    // std::to_string prints the service id in decimal, so 0x41424344 appears as 1094861636, and
    // MenuCode_UserDef appears as 12. The Guid comes back upper-case and without braces.
    EXPECT_EQ(hostCalls, (std::vector<std::string>{
                             "keep", "service 1094861636 v4", "menu 32500 12 1|Kavrel-Uston|Open palette",
                             "palette 32400 Buildups||Open viewer BA2DFE04-E0E1-4E2B-84B9-5002A0AF886E"}));

    GS::UniString text;
    EXPECT_TRUE(RSGetIndString_ParamAdapter(&text, 32000, 2, ACAPI_GetOwnResModule()));
    EXPECT_EQ(text, "Imports buildups");
    // STR 32000 has no index 3, so the lookup answers false.
    EXPECT_FALSE(RSGetIndString_ParamAdapter(&text, 32000, 3, ACAPI_GetOwnResModule()));
}

TEST_F(BindingTest, WithoutAResourceFileTheAddOnCannotRegister) {
    // A bundle with no resource text gives no resource module, so registration has no module id
    // and answers APIERR_GENERAL before it calls the host.
    const testsupport::TestBundle bare;
    API_HostFunctionTable table = EmptyTable(bare.path().c_str());
    table.registerSupportedService = HostRegisterService;
    ASSERT_EQ(SetImportedFuncAddrs(&table), NoError);
    EXPECT_EQ(ACAPI_GetOwnResModule(), 0);
    EXPECT_EQ(ACAPI_Register_SupportedService(0x41424344, 4), APIERR_GENERAL);
    EXPECT_TRUE(hostCalls.empty());
}

TEST_F(BindingTest, ReportWindowReceivesTheFormattedText) {
    API_HostFunctionTable table = EmptyTable(bundle.path().c_str());
    table.writeReport = HostWriteReport;
    ASSERT_EQ(SetImportedFuncAddrs(&table), NoError);
    // The printf-style format is applied on the add-on side, so the host receives the finished
    // text; withDial false adds no alert prefix.
    EXPECT_EQ(ACAPI_WriteReport("%s: %d", false, "count", 3), NoError);
    EXPECT_EQ(hostCalls, (std::vector<std::string>{"report count: 3"}));
}

// Disposing frees each non-null handle, sets it to null, and accepts handles that are already null
// (such as parcs) as well as a null structure pointer.
TEST_F(BindingTest, DisposeReleasesEveryTableAndToleratesEmptyOnes) {
    API_ElementMemo memo{};
    memo.coords = reinterpret_cast<API_Coord**>(BMAllocateHandle(6 * sizeof(API_Coord), ALLOCATE_CLEAR, 0));
    memo.pends = reinterpret_cast<Int32**>(BMAllocateHandle(2 * sizeof(Int32), ALLOCATE_CLEAR, 0));
    EXPECT_EQ(ACAPI_DisposeElemMemoHdls(&memo), NoError);
    EXPECT_EQ(memo.coords, nullptr);
    EXPECT_EQ(memo.pends, nullptr);
    EXPECT_EQ(memo.parcs, nullptr);

    API_AttributeDefExt defs{};
    defs.cwallSkinItems = reinterpret_cast<API_CWallSkinType**>(
        BMAllocateHandle(3 * sizeof(API_CWallSkinType), ALLOCATE_CLEAR, 0));
    defs.cwallLineItems = reinterpret_cast<API_CWallLineType**>(
        BMAllocateHandle(4 * sizeof(API_CWallLineType), ALLOCATE_CLEAR, 0));
    EXPECT_EQ(ACAPI_DisposeAttrDefsHdlsExt(&defs), NoError);
    EXPECT_EQ(defs.cwallSkinItems, nullptr);
    EXPECT_EQ(defs.cwallLineItems, nullptr);

    API_AttributeDef plain{};
    EXPECT_EQ(ACAPI_DisposeAttrDefsHdls(&plain), NoError);
    EXPECT_EQ(ACAPI_DisposeAttrDefsHdls(nullptr), NoError);
}

// Atomic because four threads increment it at once.
std::atomic<int> commandTests{0};

GSErrCode HostCommandTest(const API_ModulID*, GSType, Int32) {
    ++commandTests;
    return NoError;
}

// Four threads make 500 calls each while the main thread rebinds the same table 50 times. 2000
// counted calls with none refused shows that no call fell between the old table and the new one.
TEST_F(BindingTest, NetworkThreadsCallWhileTheHostRebinds) {
    API_HostFunctionTable table = EmptyTable(bundle.path().c_str());
    table.commandTest = HostCommandTest;
    ASSERT_EQ(SetImportedFuncAddrs(&table), NoError);
    // Reset after binding and before the threads start, so only their calls are counted.
    commandTests = 0;

    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&refused] {
            for (int i = 0; i < 500; ++i) {
                if (ACAPI_Command_Test(nullptr, 0x494D50, 1) != NoError)
                    ++refused;
            }
        });
    }
    // Each call sees one whole table, the old or the new one.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(SetImportedFuncAddrs(&table), NoError);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(refused.load(), 0);
    EXPECT_EQ(commandTests.load(), 2000);
}

} // namespace

// The add-on's entry points, as this test binary defines them.
API_AddonType CheckEnvironment(API_EnvirParams* envir) {
    // Reads the add-on's name from STR 32000 index 1 of its own resources; before a table is bound
    // it is not reached.
    entryCalls.push_back("CheckEnvironment");
    RSGetIndString_ParamAdapter(&envir->addOnInfo.name, 32000, 1, ACAPI_GetOwnResModule());
    return APIAddon_Normal;
}

GSErrCode RegisterInterface() {
    entryCalls.push_back("RegisterInterface");
    return NoError;
}

GSErrCode Initialize() {
    entryCalls.push_back("Initialize");
    // 17 differs from NoError, so the test can see Initialize's own result passed back through the
    // entry table.
    return 17;
}

GSErrCode FreeData() {
    entryCalls.push_back("FreeData");
    return NoError;
}
