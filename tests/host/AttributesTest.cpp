// Attributes: the host's name rule, look-up by name, fill types seeded by
// language, composites whose skins must be existing building materials.
#include <cstring>
#include <ostream>

#include "APIErrors.h"
#include "ApiHelpers.h"
#include "InProcessAddon.h"
#include "Memory.hpp"

using namespace hosttest;

namespace {

// Adds nothing to BoundHostTest. Its host, inStep and undo stack are used as they are.
class AttributesTest : public BoundHostTest {};

TEST_F(AttributesTest, ATakenNameAnswersAttrExistWithTheExistingIndex) {
    API_AttributeIndex first = 0;
    API_AttributeIndex second = 0;
    // Only the first create must succeed; the second attempt reuses the same name on purpose.
    ASSERT_EQ(inStep([&] { return createAttribute(API_BuildingMaterialID, "Brick", &first); }), NoError);
    EXPECT_EQ(inStep([&] { return createAttribute(API_BuildingMaterialID, "Brick", &second); }),
              APIERR_ATTREXIST);
    // The failed create still hands back the existing attribute's index through the helper's out
    // pointer.
    EXPECT_EQ(second, first);
    // Names are unique per type only.
    API_AttributeIndex surface = 0;
    EXPECT_EQ(inStep([&] { return createAttribute(API_MaterialID, "Brick", &surface); }), NoError);
    // Two entries, one for each successful create: the failed duplicate left no step on the undo
    // stack.
    EXPECT_EQ(host.undoStack().depth(), 2u);
}

TEST_F(AttributesTest, CreateChecksItsRecord) {
    // Each row pairs a faulty record with the error the host must answer.
    const struct {
        API_AttrTypeID type;
        const char* name;
        GSErrCode expected;
    } cases[] = {
        {API_BuildingMaterialID, "", APIERR_BADNAME},
        {static_cast<API_AttrTypeID>(0), "Zero", APIERR_BADID},
        {static_cast<API_AttrTypeID>(25), "Unknown", APIERR_BADID},
        {API_LayerID, "Layer", APIERR_NOTSUPPORTED},
        {API_CompWallID, "Composite without tables", APIERR_BADPARS},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inStep([&] { return createAttribute(c.type, c.name); }), c.expected) << c.name;
    }
    // A null record is refused with APIERR_BADPARS even outside a step.
    EXPECT_EQ(ACAPI_Attribute_Create(nullptr, nullptr), APIERR_BADPARS);
    // None of the refused creates left a step on the undo stack.
    EXPECT_EQ(host.undoStack().depth(), 0u);
}

TEST_F(AttributesTest, ATypeFieldHoldingNoTypeAtAllIsAnsweredNotTrusted) {
    API_Attribute attribute;
    BNClear(attribute);
    const Int32 garbage = 0x7fff1234;
    // memcpy puts a raw 32-bit value into the enum field. Both Get and Create must answer
    // APIERR_BADID for it.
    std::memcpy(&attribute.header.typeID, &garbage, sizeof garbage);
    std::strcpy(attribute.header.name, "Garbage");
    EXPECT_EQ(ACAPI_Attribute_Get(&attribute), APIERR_BADID);
    EXPECT_EQ(inStep([&] { return ACAPI_Attribute_Create(&attribute, nullptr); }), APIERR_BADID);
}

TEST_F(AttributesTest, BuildingMaterialFieldsAndDescriptionComeBack) {
    GS::UniString name("Kalk", CC_UTF8);
    GS::UniString description("Kalkputz, innen", CC_UTF8);
    API_Attribute attribute;
    BNClear(attribute);
    attribute.header.typeID = API_BuildingMaterialID;
    attribute.header.uniStringNamePtr = &name;
    // The description is passed by pointer. On Get, the host writes into the caller's
    // readDescription.
    attribute.buildingMaterial.description = &description;
    attribute.buildingMaterial.cutFill = 74;
    attribute.buildingMaterial.cutFillPen = 94;
    attribute.buildingMaterial.cutMaterial = 174;
    attribute.buildingMaterial.showUncutLines = true;
    ASSERT_EQ(inStep([&] { return ACAPI_Attribute_Create(&attribute, nullptr); }), NoError);

    API_Attribute read;
    BNClear(read);
    read.header.typeID = API_BuildingMaterialID;
    // The lookup goes by index. The name comes back in the fixed-size header.name even though it
    // was created through uniStringNamePtr.
    read.header.index = attribute.header.index;
    GS::UniString readDescription;
    read.buildingMaterial.description = &readDescription;
    ASSERT_EQ(ACAPI_Attribute_Get(&read), NoError);
    EXPECT_STREQ(read.header.name, "Kalk");
    EXPECT_EQ(read.buildingMaterial.cutFill, 74);
    EXPECT_EQ(read.buildingMaterial.cutFillPen, 94);
    EXPECT_EQ(read.buildingMaterial.cutMaterial, 174);
    EXPECT_TRUE(read.buildingMaterial.showUncutLines);
    EXPECT_EQ(readDescription.ToUTF8(), "Kalkputz, innen");
}

TEST_F(AttributesTest, GetFindsByIndexOrByNameAndSaysWhyNot) {
    API_Attribute attribute;
    BNClear(attribute);
    attribute.header.typeID = API_FilltypeID;
    std::strcpy(attribute.header.name, "Plaster");
    // Index 0 with a name makes Get search by name, and it finds a fill from the seeded template.
    ASSERT_EQ(ACAPI_Attribute_Get(&attribute), NoError);
    EXPECT_GT(attribute.header.index, 0);

    BNClear(attribute);
    attribute.header.typeID = API_FilltypeID;
    std::strcpy(attribute.header.name, "No such fill");
    EXPECT_EQ(ACAPI_Attribute_Get(&attribute), APIERR_BADNAME);
    BNClear(attribute);
    attribute.header.typeID = API_FilltypeID;
    attribute.header.index = 9999;
    // An unknown name answers APIERR_BADNAME, while an unknown index answers APIERR_BADINDEX.
    EXPECT_EQ(ACAPI_Attribute_Get(&attribute), APIERR_BADINDEX);
    EXPECT_EQ(ACAPI_Attribute_Get(nullptr), APIERR_BADPARS);
}

TEST_F(AttributesTest, ModifyChangesAFillTypeInsideAStep) {
    API_Attribute fill;
    BNClear(fill);
    fill.header.typeID = API_FilltypeID;
    std::strcpy(fill.header.name, "Masonry Block");
    ASSERT_EQ(ACAPI_Attribute_Get(&fill), NoError);
    API_AttributeDef defs;
    BNClear(defs);
    // GetDef fills handles in defs, which are freed after the successful Modify.
    ASSERT_EQ(ACAPI_Attribute_GetDef(API_FilltypeID, fill.header.index, &defs), NoError);
    fill.header.flags |= APIFill_ScaleWithPlan;
    fill.filltype.hXSpac = fill.filltype.hYSpac = 0.00032;
    // Outside a step, Modify is refused with APIERR_NEEDSUNDOSCOPE. The same call then succeeds
    // inside a step.
    EXPECT_EQ(ACAPI_Attribute_Modify(&fill, &defs), APIERR_NEEDSUNDOSCOPE);
    ASSERT_EQ(inStep([&] { return ACAPI_Attribute_Modify(&fill, &defs); }), NoError);
    ACAPI_DisposeAttrDefsHdls(&defs);

    const hostsim::StoredAttribute* stored =
        host.project().attributes.findByName(API_FilltypeID, "Masonry Block");
    ASSERT_NE(stored, nullptr);
    // The check reads the host's stored record directly rather than going through Get.
    EXPECT_EQ(stored->spacingX, 0.00032);
    EXPECT_EQ(stored->spacingY, 0.00032);
    EXPECT_EQ(stored->flags & APIFill_ScaleWithPlan, APIFill_ScaleWithPlan);
}

TEST_F(AttributesTest, ACompositesSkinsMustBeExistingBuildingMaterials) {
    API_AttributeIndex a = 0;
    API_AttributeIndex b = 0;
    // Both materials are created in one step, and only the second result is checked.
    ASSERT_EQ(inStep([&] {
                  createAttribute(API_BuildingMaterialID, "Layer A", &a);
                  return createAttribute(API_BuildingMaterialID, "Layer B", &b);
              }),
              NoError);
    API_AttributeIndex composite = 0;
    // 999 is not an existing building material, so the composite is refused. An empty skin list
    // gives APIERR_BADPARS instead.
    EXPECT_EQ(inStep([&] { return createComposite("Bad", {a, 999}); }), APIERR_BADINDEX);
    EXPECT_EQ(inStep([&] { return createComposite("None", {}); }), APIERR_BADPARS);
    ASSERT_EQ(inStep([&] { return createComposite("Good", {a, b, a}, &composite); }), NoError);

    const hostsim::StoredAttribute* stored = host.project().attributes.find(API_CompWallID, composite);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->name, "Good");
    EXPECT_EQ(stored->skins.size(), 3u);
    // Three skins give four boundary lines, and the total thickness comes from the helper's 0.1
    // per skin. A material may appear in more than one skin.
    EXPECT_EQ(stored->lines.size(), 4u);
    EXPECT_EQ(stored->skins[1].buildingMaterial, b);
    EXPECT_DOUBLE_EQ(stored->totalThickness, 0.3);
    // Composite names must be unique as well.
    EXPECT_EQ(inStep([&] { return createComposite("Good", {a}); }), APIERR_ATTREXIST);
}

TEST_F(AttributesTest, ASkinTableShorterThanItsCountIsRefused) {
    API_AttributeIndex material = 0;
    ASSERT_EQ(inStep([&] { return createAttribute(API_BuildingMaterialID, "Only", &material); }), NoError);
    GS::UniString name("Short tables", CC_UTF8);
    API_Attribute attribute;
    BNClear(attribute);
    attribute.header.typeID = API_CompWallID;
    attribute.header.uniStringNamePtr = &name;
    // Two skins are claimed, but the skin table holds only one entry. The line table has the full
    // three, so only the skin table is short.
    attribute.compWall.nComps = 2;
    API_AttributeDefExt defs;
    BNClear(defs);
    defs.cwallSkinItems =
        reinterpret_cast<API_CWallSkinType**>(BMAllocateHandle(sizeof(API_CWallSkinType), ALLOCATE_CLEAR, 0));
    defs.cwallLineItems = reinterpret_cast<API_CWallLineType**>(
        BMAllocateHandle(3 * sizeof(API_CWallLineType), ALLOCATE_CLEAR, 0));
    (*defs.cwallSkinItems)[0] = API_CWallSkinType{material, 1, 1, 0.1};
    EXPECT_EQ(inStep([&] { return ACAPI_Attribute_CreateExt(&attribute, &defs); }), APIERR_BADPARS);
    ACAPI_DisposeAttrDefsHdlsExt(&defs);
}

TEST_F(AttributesTest, GetNumCountsByType) {
    API_AttributeIndex before = 0;
    // GetNum only reads, so it needs no step around it.
    ASSERT_EQ(ACAPI_Attribute_GetNum(API_BuildingMaterialID, &before), NoError);
    ASSERT_EQ(inStep([] { return createAttribute(API_BuildingMaterialID, "One more"); }), NoError);
    API_AttributeIndex after = 0;
    ASSERT_EQ(ACAPI_Attribute_GetNum(API_BuildingMaterialID, &after), NoError);
    EXPECT_EQ(after, before + 1);
    // A null out pointer is refused with APIERR_BADPARS.
    EXPECT_EQ(ACAPI_Attribute_GetNum(API_BuildingMaterialID, nullptr), APIERR_BADPARS);
}

// Fill types are seeded in the host's language.
struct LanguageCase {
    const char* language;
    std::vector<const char*> present;
    std::vector<const char*> absent;
};

// The language, not the case's bytes, in test listings and failure lines.
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << '"' << c.language << '"';
}

class SeededFillsTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(SeededFillsTest, TheTemplateHasTheFillsOfItsLanguage) {
    hostsim::HostSettings settings;
    settings.language = GetParam().language;
    // Each case builds its own Host from these settings instead of using a fixture.
    hostsim::Host host(settings);
    for (const char* name : GetParam().present) {
        EXPECT_NE(host.project().attributes.findByName(API_FilltypeID, name), nullptr) << name;
    }
    for (const char* name : GetParam().absent) {
        EXPECT_EQ(host.project().attributes.findByName(API_FilltypeID, name), nullptr) << name;
    }
}

const std::vector<const char*> international = {"Concrete Block", "Rigid Insulation", "Masonry Block",
                                                "Plaster"};
const std::vector<const char*> german = {"Beton, Fertigteil", "Verputz",
                                         "Gu\xC3\x9F"
                                         "asphalt",
                                         "MW Ziegel"};

// Only the exact "GER" seeds the German fills. Lower-case "ger" and an empty language both get the
// international set.
INSTANTIATE_TEST_SUITE_P(Languages, SeededFillsTest,
                         ::testing::Values(LanguageCase{"GER", german, international},
                                           LanguageCase{"INT", international, german},
                                           LanguageCase{"ger", international, german},
                                           LanguageCase{"", international, german}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                             const std::string language = info.param.language;
                             // gtest needs a non-empty name made of letters and digits, so the
                             // empty language is given a name of its own.
                             return language.empty() ? std::string("NoLanguage") : language;
                         });

} // namespace
