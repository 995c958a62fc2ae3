// Fault injection: a named API function answers the given code until the
// fault is cleared, and does nothing else.
#include "APIErrors.h"
#include "ApiHelpers.h"
#include "InProcessAddon.h"

using namespace hosttest;

namespace {

class FaultsTest : public BoundHostTest {};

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

TEST_F(FaultsTest, FunctionsWithoutAnErrorCodeAnswerTheirFailureValue) {
    ASSERT_TRUE(host.injectFault("ACAPI_Element_IsPropertyDefinitionAvailable", APIERR_GENERAL));
    ASSERT_TRUE(host.injectFault("DGIsDialogOpen", APIERR_GENERAL));
    EXPECT_FALSE(ACAPI_Element_IsPropertyDefinitionAvailable(APINULLGuid, APINULLGuid));
    EXPECT_FALSE(DGIsDialogOpen(1));
}

TEST_F(FaultsTest, ACommandPostCanBeMadeToFail) {
    ASSERT_TRUE(host.injectFault("ACAPI_Command_CallFromEventLoop", APIERR_GENERAL));
    const API_ModulID self = testModule();
    EXPECT_EQ(ACAPI_Command_CallFromEventLoop(&self, 0x494D50, 1, nullptr, false, nullptr), APIERR_GENERAL);
    EXPECT_EQ(host.eventLoop().pending(), 0u);
}

TEST(FaultSpecTest, NamesAndCodesAreReadOrRefused) {
    const struct {
        const char* setting;
        bool valid;
        const char* name;
        GSErrCode code;
    } cases[] = {
        {"ACAPI_Attribute_Create=APIERR_ATTREXIST", true, "ACAPI_Attribute_Create", APIERR_ATTREXIST},
        {"ACAPI_Element_Create=0x81060001", true, "ACAPI_Element_Create", APIERR_GENERAL},
        {"ACAPI_Element_Create=-2130312988", true, "ACAPI_Element_Create", APIERR_NAMEALREADYUSED},
        {"ACAPI_Element_Create=7", true, "ACAPI_Element_Create", 7},
        {"ACAPI_Element_Create=", false, "", 0},
        {"ACAPI_Element_Create=APIERR_NOSUCH", false, "", 0},
        {"ACAPI_Element_Create=12x", false, "", 0},
        {"=5", false, "", 0},
        {"ACAPI_Element_Create", false, "", 0},
        {"ACAPI_Element_Create=0x1FFFFFFFF", false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        std::string name;
        GSErrCode code = NoError;
        ASSERT_EQ(hostsim::parseFaultSetting(c.setting, name, code), c.valid) << c.setting;
        if (c.valid) {
            EXPECT_EQ(name, c.name);
            EXPECT_EQ(code, c.code) << c.setting;
        }
    }
}

TEST(FaultSpecTest, OnlyTheHostsFunctionsTakeFaults) {
    hostsim::Faults faults;
    EXPECT_TRUE(faults.inject("ACAPI_Selection_Get", APIERR_NOSEL));
    EXPECT_FALSE(faults.inject("ACAPI_Selection_Got", APIERR_NOSEL));
    EXPECT_EQ(faults.find("ACAPI_Selection_Get"), APIERR_NOSEL);
    EXPECT_EQ(faults.find("ACAPI_Selection_Got"), NoError);
}

} // namespace
