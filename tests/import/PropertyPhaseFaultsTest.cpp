// The property phase when the host refuses one of its calls: each refusal shows in its own log
// line or none, and decides whether the line still gets its value.
#include <algorithm>

#include "ImportHostFixture.h"
#include "PropertyTestHelpers.h"

namespace {

using Lines = std::vector<std::string>;

enum class Before {
    Nothing,
    AnImportOfTheKey,         // the key is in use in the current group: the name-in-use path
    TheKeyInAnotherGroupOnly, // a definition of that name in another construction's group
};

struct PhaseFault {
    const char* name;
    const char* function; // the API function that answers code
    GSErrCode code;
    Before before;
    Lines log;               // from "prop name is Farbe" to the run's closing lines
    std::string value;       // the new element's value of "Farbe" afterwards
    std::string earlierLine; // logged before the phase, when not empty
};

const std::string general = std::to_string(APIERR_GENERAL);
const std::string nameInUse = "property create definition error: " + std::to_string(APIERR_NAMEALREADYUSED);
// Stands for the text form of the new element's guid.
const std::string lookingForElement = "looking for <element>";

const PhaseFault phaseFaults[] = {
    {"DefinitionRefused",
     "ACAPI_Property_CreatePropertyDefinition",
     APIERR_GENERAL,
     Before::Nothing,
     {"prop name is Farbe", "property create definition error: " + general},
     "<none>",
     ""},
    {"AddRefused",
     "ACAPI_ElementList_AddProperty",
     APIERR_GENERAL,
     Before::Nothing,
     {"prop name is Farbe", "property definition created !!!", "prop value add error " + general,
      "change prop successful!", "prop value set successful!"},
     "Blau",
     ""},
    {"ChangeRefused",
     "ACAPI_Property_ChangePropertyDefinition",
     APIERR_GENERAL,
     Before::Nothing,
     {"prop name is Farbe", "property definition created !!!", "prop value add successful!",
      "change prop  " + general, "prop value set successful!"},
     "Blau",
     ""},
    {"SetRefused",
     "ACAPI_Element_SetProperty",
     APIERR_GENERAL,
     Before::Nothing,
     {"prop name is Farbe", "property definition created !!!", "prop value add successful!",
      "change prop successful!", "prop value set error " + general},
     "<none>",
     ""},
    {"GroupRefused",
     "ACAPI_Property_CreatePropertyGroup",
     APIERR_GENERAL,
     Before::Nothing,
     {"prop name is Farbe", "property create definition error: " + std::to_string(APIERR_BADID)},
     "<none>",
     "property group create error: " + general},
    {"NameUsedOnlyInAnotherGroup",
     "ACAPI_Property_CreatePropertyDefinition",
     APIERR_NAMEALREADYUSED,
     Before::TheKeyInAnotherGroupOnly,
     {"prop name is Farbe", nameInUse},
     "<none>",
     ""},
    {"NameInUseAndTheGroupsDefinitionsUnreadable",
     "ACAPI_Property_GetPropertyDefinitions",
     APIERR_GENERAL,
     Before::AnImportOfTheKey,
     {"prop name is Farbe", nameInUse},
     "<none>",
     ""},
    {"NameInUseAndItsDefinitionUnreadable",
     "ACAPI_Property_GetPropertyDefinition",
     APIERR_GENERAL,
     Before::AnImportOfTheKey,
     {"prop name is Farbe", nameInUse, "property with name Farbe exists"},
     "<none>",
     ""},
    {"NameInUseAndChangeRefused",
     "ACAPI_Property_ChangePropertyDefinition",
     APIERR_GENERAL,
     Before::AnImportOfTheKey,
     {"prop name is Farbe", nameInUse, "property with name Farbe exists",
      "property definition get succesful !!!", lookingForElement, "prop value set successful!"},
     "Blau",
     ""},
    {"NameInUseAndSetRefused",
     "ACAPI_Element_SetProperty",
     APIERR_GENERAL,
     Before::AnImportOfTheKey,
     {"prop name is Farbe", nameInUse, "property with name Farbe exists",
      "property definition get succesful !!!", lookingForElement, "prop value set error " + general},
     "<none>",
     ""},
};

// Names the row where a failure is listed, in place of the record's bytes.
void PrintTo(const PhaseFault& fault, std::ostream* out) {
    *out << fault.name;
}

class PropertyPhaseFaultTest : public ImportHostTest, public ::testing::WithParamInterface<PhaseFault> {
protected:
    bool importWall(int n, const std::string& property) {
        return runImport(buildupText(" Innenwand", "Wall " + std::to_string(n),
                                     {layerLine("Brick", "Structure", "0.2"), property}));
    }

    void addDefinitionInAnotherGroup(const std::string& name) {
        API_PropertyGroup group = PropertyTestHelpers::CreatePropertyGroup("Decken");
        group.guid = host().guids().next();
        project().properties.addGroup(group);
        API_PropertyDefinition definition = PropertyTestHelpers::CreateProperty(group, name.c_str());
        definition.guid = host().guids().next();
        project().properties.addDefinition(definition);
    }

    // The phase's lines: from its first line up to the run's closing lines.
    Lines phaseLines() const {
        const Lines lines = debugLinesFrom("prop name is Farbe");
        const auto closing = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("Building materials count is ", 0) == 0;
        });
        return Lines(lines.begin(), closing);
    }
};

TEST_P(PropertyPhaseFaultTest, LogsItAndSetsWhatTheHostTook) {
    const PhaseFault& fault = GetParam();
    int n = 1;
    if (fault.before == Before::AnImportOfTheKey) {
        ASSERT_TRUE(importWall(n++, "Farbe\tRot"));
        host().reports().clear();
    } else if (fault.before == Before::TheKeyInAnotherGroupOnly) {
        addDefinitionInAnotherGroup("Farbe");
    }
    ASSERT_TRUE(host().injectFault(fault.function, fault.code));
    EXPECT_TRUE(importWall(n, "Farbe\tBlau"));

    ASSERT_FALSE(elements().empty());
    const API_Guid element = elements().back().guid();
    Lines expected = fault.log;
    std::replace(expected.begin(), expected.end(), lookingForElement,
                 "looking for " + APIGuid2GSGuid(element).ToUniString().ToUTF8());
    EXPECT_EQ(phaseLines(), expected);
    EXPECT_EQ(propertyText(element, "Farbe"), fault.value);
    if (!fault.earlierLine.empty()) {
        EXPECT_TRUE(logged(fault.earlierLine));
    }
    EXPECT_EQ(debugLines().back(), "Imported Building materials count is 1")
        << "the run did not end as usual";
}

INSTANTIATE_TEST_SUITE_P(Refusals, PropertyPhaseFaultTest, ::testing::ValuesIn(phaseFaults),
                         [](const ::testing::TestParamInfo<PhaseFault>& info) { return info.param.name; });

} // namespace
