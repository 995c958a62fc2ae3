// Fault injection: a named API function answers the given code until the
// fault is cleared, and does nothing else.
#include "APIErrors.h"
#include "ApiHelpers.h"
#include "InProcessAddon.h"

using namespace hosttest;

namespace {

class FaultsTest : public BoundHostTest {};

// While the fault is set, the create call answers the injected code and stores nothing, and other
// functions keep working. Clearing the fault by name lets the same create succeed.
TEST_F(FaultsTest, AFaultyFunctionAnswersItsCodeAndChangesNothing) {
    ASSERT_TRUE(host.injectFault("ACAPI_Attribute_Create", APIERR_MEMFULL));
    EXPECT_EQ(inStep([] { return createAttribute(API_BuildingMaterialID, "Refused"); }), APIERR_MEMFULL);
    EXPECT_EQ(host.project().attributes.findByName(API_BuildingMaterialID, "Refused"), nullptr);
    // Other functions go on working.
    API_AttributeIndex count = 0;
    EXPECT_EQ(ACAPI_Attribute_GetNum(API_BuildingMaterialID, &count), NoError);

    host.faults().clear("ACAPI_Attribute_Create");
    EXPECT_EQ(inStep([] { return createAttribute(API_BuildingMaterialID, "Refused"); }), NoError);
}

// Functions that return a bool instead of an error code answer false while faulted.
TEST_F(FaultsTest, FunctionsWithoutAnErrorCodeAnswerTheirFailureValue) {
    ASSERT_TRUE(host.injectFault("ACAPI_Element_IsPropertyDefinitionAvailable", APIERR_GENERAL));
    ASSERT_TRUE(host.injectFault("DGIsDialogOpen", APIERR_GENERAL));
    EXPECT_FALSE(ACAPI_Element_IsPropertyDefinitionAvailable(APINULLGuid, APINULLGuid));
    EXPECT_FALSE(DGIsDialogOpen(1));
}

// A faulted post answers the code and queues nothing.
TEST_F(FaultsTest, ACommandPostCanBeMadeToFail) {
    ASSERT_TRUE(host.injectFault("ACAPI_Command_CallFromEventLoop", APIERR_GENERAL));
    const API_ModulID self = testModule();
    EXPECT_EQ(ACAPI_Command_CallFromEventLoop(&self, 0x494D50, 1, nullptr, false, nullptr), APIERR_GENERAL);
    EXPECT_EQ(host.eventLoop().pending(), 0u);
}

// The --fault argument: NAME=CODE.
TEST(FaultSettingTest, NamesAndCodesAreReadOrRefusedWithWhatIsWrong) {
    // An empty name marks a setting that must be refused, and says is a substring the error text
    // must contain. Codes are read in decimal or 0x/0X hex, or as an APIERR name. Values above
    // 2147483647 and up to 4294967295 come back as the same 32-bit pattern, so 0XFFFFFFFF gives
    // -1. Signs other than a leading minus, spaces, an empty hex part and values out of range are
    // refused.
    const struct {
        const char* setting;
        const char* name; // empty: refused
        GSErrCode code;
        // The -2147483647 - 1 form below is needed because 2147483648 does not fit in an int, so
        // the literal -2147483648 would not have type int.
        const char* says;
    } cases[] = {
        {"ACAPI_Attribute_Create=APIERR_ATTREXIST", "ACAPI_Attribute_Create", APIERR_ATTREXIST, ""},
        {"ACAPI_Element_Create=0x81060001", "ACAPI_Element_Create", APIERR_GENERAL, ""},
        {"ACAPI_Element_Create=0XFFFFFFFF", "ACAPI_Element_Create", -1, ""},
        {"ACAPI_Element_Create=-2130312988", "ACAPI_Element_Create", APIERR_NAMEALREADYUSED, ""},
        {"ACAPI_Element_Create=-2147483648", "ACAPI_Element_Create", -2147483647 - 1, ""},
        {"ACAPI_Element_Create=7", "ACAPI_Element_Create", 7, ""},
        {"ACAPI_Element_Create=010", "ACAPI_Element_Create", 10, ""}, // decimal, not octal
        {"ACAPI_Element_Create=", "", 0,
         "\"\" is no error code: a whole number from -2147483648 to 4294967295"},
        {"ACAPI_Element_Create=APIERR_NOSUCH", "", 0, "\"APIERR_NOSUCH\" is no error code"},
        {"ACAPI_Element_Create=12x", "", 0, "\"12x\" is no error code"},
        {"ACAPI_Element_Create= 5", "", 0, "\" 5\" is no error code"},
        {"ACAPI_Element_Create=+5", "", 0, "\"+5\" is no error code"},
        {"ACAPI_Element_Create=0x", "", 0, "\"0x\" is no error code"},
        {"ACAPI_Element_Create=0x1FFFFFFFF", "", 0, "\"0x1FFFFFFFF\" is no error code"},
        {"ACAPI_Element_Create=-2147483649", "", 0, "\"-2147483649\" is no error code"},
        {"ACAPI_Element_Create=99999999999999999999", "", 0, "is no error code"},
        {"ACAPI_Element_Create=APIERR_BADNAMEX", "", 0, "or one of APIERR_GENERAL, APIERR_MEMFULL"},
        {"=5", "", 0, "takes NAME=CODE, not \"=5\""},
        {"ACAPI_Element_Create", "", 0, "takes NAME=CODE, not \"ACAPI_Element_Create\""},
        // A bad name is blamed first, whatever the code.
        {"X=APIERR_NOPE", "", 0, "\"X\" is no API function of the host; these are: ACAPI_KeepInMemory,"},
        {"acapi_element_create=1", "", 0, "\"acapi_element_create\" is no API function"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        std::string name;
        GSErrCode code = NoError;
        std::string error;
        // A case counts as valid exactly when its expected name is non-empty.
        const bool valid = *c.name != '\0';
        // ASSERT stops the loop at the first case that parses when it should not, or the other way
        // round, and prints the parser's error.
        ASSERT_EQ(hostsim::parseFaultSetting(c.setting, name, code, error), valid) << error;
        if (valid) {
            EXPECT_EQ(name, c.name);
            EXPECT_EQ(code, c.code);
        } else {
            // Only a substring is required, so a case can check the start of a longer message,
            // such as the list of known names.
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
        }
    }
}

// inject refuses names that are not host functions. find answers NoError for any name without a
// fault.
TEST(FaultSettingTest, OnlyTheHostsFunctionsTakeFaults) {
    hostsim::Faults faults;
    EXPECT_TRUE(faults.inject("ACAPI_Selection_Get", APIERR_NOSEL));
    EXPECT_FALSE(faults.inject("ACAPI_Selection_Got", APIERR_NOSEL));
    EXPECT_EQ(faults.find("ACAPI_Selection_Get"), APIERR_NOSEL);
    EXPECT_EQ(faults.find("ACAPI_Selection_Got"), NoError);
}

} // namespace
