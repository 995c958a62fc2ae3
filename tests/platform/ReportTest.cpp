/*
 * Tests the add-on's report functions against collectors in place of the host. SetUp hands
 * SetImportedFuncAddrs a function table whose debugOutput and writeReport entries append to two
 * file-scope buffers, so each test reads back exactly what WriteReport and WriteReport_Err passed
 * to the host. The buffers live at file scope because the callbacks are plain function pointers
 * with no context argument. Two further suites check ErrID_To_Name and the numeric values of the
 * error codes without using the fixture.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ACAPinc.h"
#include "APICommon.h"
#include "HostTable.h"

namespace {

// Every debugOutput call's text, appended in call order; SetUp empties it before each test.
std::string debugOutput;
// One entry per writeReport call, prefixed "alert: " when the call asked for a dialog.
std::vector<std::string> reports;

void CollectDebug(const char* text) {
    debugOutput += text;
}

GSErrCode CollectReport(const char* text, bool withDial) {
    // The prefix is how a test sees withDial: the expectations at the WriteReport_Err test carry
    // it on both entries.
    reports.push_back(std::string(withDial ? "alert: " : "") + text);
    return NoError;
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        debugOutput.clear();
        reports.clear();
        // Value-initialized, so every entry not set below is null.
        API_HostFunctionTable table{};
        table.structSize = sizeof(API_HostFunctionTable);
        table.debugOutput = CollectDebug;
        table.writeReport = CollectReport;
        // An ASSERT in SetUp stops the test before its body when the table is refused.
        ASSERT_EQ(SetImportedFuncAddrs(&table), NoError);
    }
    void TearDown() override { SetImportedFuncAddrs(nullptr); }
};

// A 600-character text comes out as its first 511 characters and a newline, and a text of exactly
// 511 is kept whole, so 511 is the longest text that passes unchanged.
TEST_F(ReportTest, WriteReportCutsAt511CharactersAndEndsTheLine) {
    const std::string longText(600, 'x');
    WriteReport("%s", longText.c_str());
    EXPECT_EQ(debugOutput, std::string(511, 'x') + "\n");

    debugOutput.clear();
    WriteReport("%s", std::string(511, 'y').c_str());
    EXPECT_EQ(debugOutput, std::string(511, 'y') + "\n");
}

TEST_F(ReportTest, WriteReportWritesItsTextUnchanged) {
    WriteReport("Wall create error %i", -2130312988);
    WriteReport("%s", "100% %s %n"); // a '%' in the text is not read again
    // Non-ASCII bytes in an argument pass through as they are.
    WriteReport("prop name is %s", "W\xC3\xA4rme");
    EXPECT_EQ(debugOutput, "Wall create error -2130312988\n100% %s %n\nprop name is W\xC3\xA4rme\n");
}

TEST_F(ReportTest, WriteReportErrAlertsWithTheErrorsName) {
    WriteReport_Err("Command finished in event loop with Error", APIERR_NOTSUPPORTED);
    WriteReport_Err("BMAllocateHandle", -108);
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "alert: Command finished in event loop with Error: APIERR_NOTSUPPORTED",
                           "alert: BMAllocateHandle: ???"}));
}

TEST(ErrIDToName, NamesTheHostsCodesAndNothingElse) {
    const struct {
        GSErrCode code;
        const char* name;
    } cases[] = {
        {APIERR_GENERAL, "APIERR_GENERAL"},
        {APIERR_MEMFULL, "APIERR_MEMFULL"},
        {APIERR_CANCEL, "APIERR_CANCEL"},
        {APIERR_BADID, "APIERR_BADID"},
        {APIERR_BADINDEX, "APIERR_BADINDEX"},
        {APIERR_BADNAME, "APIERR_BADNAME"},
        {APIERR_BADPARS, "APIERR_BADPARS"},
        {APIERR_NOSEL, "APIERR_NOSEL"},
        {APIERR_NAMEALREADYUSED, "APIERR_NAMEALREADYUSED"},
        {APIERR_ATTREXIST, "APIERR_ATTREXIST"},
        {APIERR_NOTSUPPORTED, "APIERR_NOTSUPPORTED"},
        {NoError, "???"},
        {-108, "???"},
        {1, "???"},
        {static_cast<GSErrCode>(0x81060000u), "???"},
    };
    // Streaming c.code names the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_STREQ(ErrID_To_Name(c.code), c.name) << c.code;
}

TEST(ErrorCodes, KeepTheHostsValues) {
    // Ties the "Wall create error" text of the report test to this code's value.
    EXPECT_EQ(APIERR_NAMEALREADYUSED, -2130312988); // as the log shows it
    EXPECT_EQ(static_cast<UInt32>(APIERR_NOTSUPPORTED), 0x81060387u);
    EXPECT_EQ(static_cast<UInt32>(APIERR_ATTREXIST), 0x8106012Du);
    EXPECT_EQ(static_cast<UInt32>(APIERR_BADID), 0x81060065u);
    EXPECT_EQ(static_cast<UInt32>(APIERR_NOSEL), 0x810600CEu);
}

} // namespace
