#include "BuildupText.h"
#include "Explode.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

const std::string kHead = "*cDWB*\n/*start\nComposite\n";

// A text whose line 4 is the given line.
buildupContent readLine4(const std::string& line) {
    return readBuildupText(kHead + line);
}

// Every delimiter splits and empty fields are kept, except that a delimiter at the very end adds
// no field after it: "a\t" gives one field, "\t\t" gives two, and an empty text gives none.
TEST(ExplodeTest, CutsAtEveryDelimiterButTheLast) {
    struct Case {
        std::string text;
        Fields fields;
    };
    const Case cases[] = {
        {"", {}},
        {"ab", {"ab"}},
        {"a\tb", {"a", "b"}},
        {"a\t\tb", {"a", "", "b"}},
        {"\tb", {"", "b"}},
        {"a\t", {"a"}},
        {"\t", {""}},
        {"a\t\t", {"a", ""}},
        {"\t\t", {"", ""}},
        {"a\tb\tc\td\te", {"a", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(explode(c.text, '\t'), c.fields) << "text: \"" << c.text << '"';
    }
}

TEST(ExplodeTest, UsesTheGivenDelimiter) {
    // Only ';' splits here; the tab stays inside the second field, and the final ';' adds nothing.
    EXPECT_EQ(explode("a;b\tc;", ';'), (Fields{"a", "b\tc"}));
}

// What comes before the body decides the status and the construction; the rest keeps its defaults.
TEST(BuildupTextTest, TextWithoutABodyHasNoCompositeLayersOrProperties) {
    struct Case {
        std::string text;
        buildupStatus status;
        bool markerAccepted;
        std::string name;
        std::string kind;
    };
    // An empty text is the only case whose status is empty, and it still answers the defaults
    // Innenwand and wall for name and kind.
    const Case cases[] = {
        {"", buildupStatus::empty, false, "Innenwand", "wall"},
        // Ending before the body.
        {"*cDWB* Steildach", buildupStatus::wellFormed, true, "Steildach", "roof"},
        {"*cDWB* Steildach\n/*start", buildupStatus::wellFormed, true, "Steildach", "roof"},
        {"*cDWB* Steildach\n/*start\n", buildupStatus::wellFormed, true, "Steildach", "roof"},
        // An unsupported start line stops the reading, whatever follows it.
        {"*cDWB* Steildach\nno start\nName\nWall\tStructure\t0.2\tBrick\nkey\tvalue\n",
         buildupStatus::unsupported, true, "Steildach", "roof"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text: \"" + c.text + '"');
        const buildupContent content = readBuildupText(c.text);
        EXPECT_EQ(content.status, c.status);
        EXPECT_EQ(content.markerAccepted, c.markerAccepted);
        EXPECT_EQ(content.constructionName, c.name);
        EXPECT_EQ(content.elementKind, c.kind);
        EXPECT_EQ(content.compositeName, "");
        EXPECT_TRUE(content.layers.empty());
        EXPECT_TRUE(content.properties.empty());
    }
}

TEST(BuildupTextTest, MarkerAndStartLinesDecideSupport) {
    struct Case {
        std::string text;
        buildupStatus status;
        bool markerAccepted;
    };
    const Case cases[] = {
        {"\n", buildupStatus::unsupported, false},
        {"cDWB\n/*start\n", buildupStatus::unsupported, false},
        {"*cdwb*\n/*start\n", buildupStatus::unsupported, false},
        {"x\n*cDWB*\n/*start\n", buildupStatus::unsupported, false},
        {"*cDWB*\n\nName\n", buildupStatus::unsupported, true},
        {"*cDWB*\n/*Start\n", buildupStatus::unsupported, true},
        {"*cDWB*", buildupStatus::wellFormed, true},
        {"*cDWB*\n", buildupStatus::wellFormed, true},
        {"*cDWB*\n/*start", buildupStatus::wellFormed, true},
        {"xx*cDWB*yy\n  /*startzz\n", buildupStatus::wellFormed, true},
        {"*cDWB*\r\n/*start\r\n", buildupStatus::wellFormed, true},
    };
    for (const Case& c : cases) {
        const buildupContent content = readBuildupText(c.text);
        EXPECT_EQ(content.status, c.status) << "text: \"" << c.text << '"';
        EXPECT_EQ(content.markerAccepted, c.markerAccepted) << "text: \"" << c.text << '"';
    }
}

TEST(BuildupTextTest, LastConstructionNameInTableOrderWins) {
    struct Case {
        std::string marker;
        std::string name;
        std::string kind;
    };
    // When a line names several constructions, the one that comes latest in the table wins. So
    // Decken beats both Innenwand and Oberste Geschossdecke Massiv, and Oberste Geschossdecke Holz
    // beats Steildach. A line that names none keeps the default Innenwand.
    const Case cases[] = {
        {"*cDWB*", "Innenwand", "wall"},
        {"*cDWB* Innenwand", "Innenwand", "wall"},
        {"*cDWB* Gr\xC3\xBCndungsplatte", "Gr\xC3\xBCndungsplatte", "floor"},
        {"*cDWB* Steildach", "Steildach", "roof"},
        {"*cDWB* Oberste Geschossdecke Holz", "Oberste Geschossdecke Holz", "floor"},
        {"*cDWB* Au\xC3\x9F"
         "enwand",
         "Au\xC3\x9F"
         "enwand",
         "wall"},
        {"*cDWB* Oberste Geschossdecke Massiv", "Oberste Geschossdecke Massiv", "floor"},
        {"*cDWB* Decken", "Decken", "floor"},
        // Place in the line does not matter, only the order of the table.
        {"*cDWB* Au\xC3\x9F"
         "enwand Steildach",
         "Au\xC3\x9F"
         "enwand",
         "wall"},
        {"Steildach Au\xC3\x9F"
         "enwand *cDWB*",
         "Au\xC3\x9F"
         "enwand",
         "wall"},
        {"Decken *cDWB* Innenwand Oberste Geschossdecke Massiv", "Decken", "floor"},
        {"*cDWB* Steildach Oberste Geschossdecke Holz", "Oberste Geschossdecke Holz", "floor"},
        // Bytes, compared case-sensitively and without normalisation.
        {"*cDWB* Geschossdecken", "Innenwand", "wall"},
        {"*cDWB* Gru\xCC\x88ndungsplatte", "Innenwand", "wall"},
        {"*cDWB* steildach", "Innenwand", "wall"},
        {"*cDWB* Aussenwand", "Innenwand", "wall"},
    };
    for (const Case& c : cases) {
        // The marker line plus the start line makes a well-formed text with no body, so only the
        // name and kind vary between cases.
        const buildupContent content = readBuildupText(c.marker + "\n/*start\n");
        EXPECT_EQ(content.status, buildupStatus::wellFormed) << c.marker;
        EXPECT_EQ(content.constructionName, c.name) << c.marker;
        EXPECT_EQ(content.elementKind, c.kind) << c.marker;
    }
}

TEST(BuildupTextTest, ReadsLayersAndPropertiesInTextOrder) {
    // Layers and properties go to separate lists, each in text order. Fields after the fourth are
    // ignored, a repeated key is kept as a second property, and a line starting with a tab becomes
    // a property with an empty key.
    const buildupContent content = readBuildupText("*cDWB* Decken\n/*start\nMy Composite \xC3\xA4\n"
                                                   "Plaster\tFinish\t0.015\tLime plaster\n"
                                                   "Publisher\tKavrel Uston\n"
                                                   "Brick\tStructure\t0.2\tBrick\textra\tmore\n"
                                                   "Publisher\tSomeone else\n"
                                                   "\tno key\n"
                                                   "Foil\tMembrane Layer\t0.0002\n");
    EXPECT_EQ(content.status, buildupStatus::wellFormed);
    EXPECT_EQ(content.compositeName, "My Composite \xC3\xA4");
    ASSERT_EQ(content.layers.size(), 3u);
    EXPECT_EQ(content.layers[0].name, "Plaster");
    EXPECT_EQ(content.layers[0].kind, "Finish");
    EXPECT_EQ(content.layers[0].thickness, 0.015f);
    EXPECT_EQ(content.layers[0].description, "Lime plaster");
    EXPECT_EQ(content.layers[1].name, "Brick");
    EXPECT_EQ(content.layers[1].description, "Brick");
    EXPECT_EQ(content.layers[1].thickness, 0.2f);
    EXPECT_EQ(content.layers[2].kind, "Membrane Layer");
    EXPECT_EQ(content.layers[2].description, "");
    ASSERT_EQ(content.properties.size(), 3u);
    EXPECT_EQ(content.properties[0].key, "Publisher");
    EXPECT_EQ(content.properties[0].value, "Kavrel Uston");
    EXPECT_EQ(content.properties[1].key, "Publisher");
    EXPECT_EQ(content.properties[1].value, "Someone else");
    EXPECT_EQ(content.properties[2].key, "");
    EXPECT_EQ(content.properties[2].value, "no key");
}

TEST(BuildupTextTest, LineKindFollowsTheFieldCount) {
    struct Case {
        std::string line;
        std::size_t layers;
        std::size_t properties;
    };
    // The count is taken after explode drops the final empty field. "key\t" has one field and is
    // dropped, "key\t\t" has two and is a property, and "a\tb\t\t" has three and is a layer.
    const Case cases[] = {
        {"", 0, 0},           {"just text", 0, 0}, {"key\t", 0, 0},         {"\t", 0, 0},
        {"key\tvalue", 0, 1}, {"\tvalue", 0, 1},   {"key\t\t", 0, 1},       {"a\tb\tc", 1, 0},
        {"a\tb\t\t", 1, 0},   {"\t\t\t", 1, 0},    {"a\tb\tc\td\te", 1, 0},
    };
    for (const Case& c : cases) {
        const buildupContent content = readLine4(c.line);
        EXPECT_EQ(content.layers.size(), c.layers) << "line: \"" << c.line << '"';
        EXPECT_EQ(content.properties.size(), c.properties) << "line: \"" << c.line << '"';
    }
}

TEST(BuildupTextTest, LayerWithoutFourthFieldHasEmptyDescription) {
    // The trailing tab adds no field, so both lines have three fields and no description.
    for (const char* line : {"Wall\tStructure\t0.2", "Wall\tStructure\t0.2\t"}) {
        SCOPED_TRACE(line);
        const buildupContent content = readLine4(line);
        ASSERT_EQ(content.layers.size(), 1u) << line;
        EXPECT_EQ(content.layers[0].name, "Wall");
        EXPECT_EQ(content.layers[0].kind, "Structure");
        EXPECT_EQ(content.layers[0].thickness, 0.2f);
        EXPECT_EQ(content.layers[0].description, "");
    }
}

TEST(BuildupTextTest, ThicknessFollowsCLocaleStrtofWithZeroAsOneMillimetre) {
    // 0. followed by 80 zeros and a 5 is 5e-81, and the exponent e80 lifts it to 0.5, so the whole
    // long field must be read as one number.
    const std::string longZeroes = "0." + std::string(80, '0') + "5e80";
    struct Case {
        std::string field;
        float thickness;
    };
    // The field is read as C-locale strtof would read it: a valid prefix counts, as in 0.25m, and
    // 1,5 stops at the comma, giving 1. Hex floats and negatives are kept. Any zero result,
    // including an empty field, text, negative zero or an underflow, becomes 0.001.
    const Case cases[] = {
        {"0.2", 0.2f},    {"0", 0.001f},      {"0.0", 0.001f},   {"-0", 0.001f},    {"", 0.001f},
        {"abc", 0.001f},  {" ", 0.001f},      {"0.25m", 0.25f},  {"1e-3", 0.001f},  {"-0.1", -0.1f},
        {"  +0.5", 0.5f}, {"1,5", 1.0f},      {"0x1p-2", 0.25f}, {"1e-60", 0.001f}, // underflows to zero
        {"0.2\r", 0.2f},  {longZeroes, 0.5f},
    };
    for (const Case& c : cases) {
        const buildupContent content = readLine4("Layer\tThermal\t" + c.field + "\tDescription");
        ASSERT_EQ(content.layers.size(), 1u) << "field: \"" << c.field << '"';
        EXPECT_EQ(content.layers[0].thickness, c.thickness) << "field: \"" << c.field << '"';
    }
}

TEST(BuildupTextTest, ThicknessSpecialValuesStayAsRead) {
    // Only a zero result is replaced; infinity, an overflow to infinity and NaN stay as read.
    EXPECT_EQ(readLine4("L\tK\tinf").layers.at(0).thickness, std::numeric_limits<float>::infinity());
    EXPECT_EQ(readLine4("L\tK\t1e60").layers.at(0).thickness, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(readLine4("L\tK\tnan").layers.at(0).thickness));
}

TEST(BuildupTextTest, BlankThicknessNeverReadsTheNextField) {
    // strtof skips leading white space, line feeds included: a blank field must end the number.
    EXPECT_EQ(readLine4("L\tK\t \t7").layers.at(0).thickness, 0.001f);
    EXPECT_EQ(readLine4("L\tK\t\t7").layers.at(0).thickness, 0.001f);
    // A blank field before a line feed must not take the 5 from the next line, and a blank at the
    // end of the text must not read past it.
    EXPECT_EQ(readBuildupText(kHead + "L\tK\t \n5\tx\n").layers.at(0).thickness, 0.001f);
    EXPECT_EQ(readBuildupText(kHead + "L\tK\t ").layers.at(0).thickness, 0.001f);
}

// Switches LC_NUMERIC to the first comma-decimal locale that is installed and skips the test if
// none is. The saved name is copied, because the pointer setlocale returns may be overwritten by
// the next call, and TearDown restores that name.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        previous_ = previous != nullptr ? previous : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "de_AT.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr) {
                return;
            }
        }
        GTEST_SKIP() << "no comma-decimal locale installed (scripts/setup generates de_DE.UTF-8)";
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, previous_.c_str()); }

private:
    std::string previous_;
};

TEST_F(CommaLocale, ThicknessStillReadsWithADecimalPoint) {
    // Shows that the locale really changes strtof, so the reader's result means something.
    ASSERT_EQ(std::strtof("0.2", nullptr), 0.0f);
    const buildupContent content = readLine4("Wall\tStructure\t0.2\tBrick");
    ASSERT_EQ(content.layers.size(), 1u);
    EXPECT_EQ(content.layers[0].thickness, 0.2f);
    // Under the comma locale the reader still ignores the comma, so 0,2 reads 0 and falls back to
    // 0.001.
    EXPECT_EQ(readLine4("Wall\tStructure\t0,2\tBrick").layers.at(0).thickness, 0.001f);
}

TEST(BuildupTextTest, CarriageReturnsStayInTheirFields) {
    // Lines are split at line feeds only, so each carriage return stays on the last field of its
    // line. The third layer field parses past it, "lonely\t\r" is a two-field property, and a bare
    // "\r" line is one field and is dropped.
    const buildupContent content = readBuildupText("*cDWB* Steildach\r\n/*start\r\nName\r\n"
                                                   "Wall\tStructure\t0.2\tBrick\r\n"
                                                   "Foil\tMembrane Layer\t0.3\r\n"
                                                   "key\tvalue\r\n"
                                                   "lonely\t\r\n"
                                                   "\r\n");
    EXPECT_EQ(content.status, buildupStatus::wellFormed);
    EXPECT_EQ(content.constructionName, "Steildach");
    EXPECT_EQ(content.compositeName, "Name\r");
    ASSERT_EQ(content.layers.size(), 2u);
    EXPECT_EQ(content.layers[0].description, "Brick\r");
    EXPECT_EQ(content.layers[1].thickness, 0.3f);
    EXPECT_EQ(content.layers[1].description, "");
    ASSERT_EQ(content.properties.size(), 2u);
    EXPECT_EQ(content.properties[0].value, "value\r");
    EXPECT_EQ(content.properties[1].key, "lonely");
    EXPECT_EQ(content.properties[1].value, "\r");
}

TEST(BuildupTextTest, LinesAreCountedByNumberOnly) {
    // An empty line 3 is the (empty) composite name; what follows is already line 4.
    const buildupContent emptyName = readBuildupText("*cDWB*\n/*start\n\nWall\tStructure\t0.2\tBrick\n");
    EXPECT_EQ(emptyName.compositeName, "");
    EXPECT_EQ(emptyName.layers.size(), 1u);

    // A line 3 that looks like a layer is still the name.
    const buildupContent layerAsName = readBuildupText("*cDWB*\n/*start\nWall\tStructure\t0.2\n\n\nk\tv");
    EXPECT_EQ(layerAsName.compositeName, "Wall\tStructure\t0.2");
    EXPECT_TRUE(layerAsName.layers.empty());
    ASSERT_EQ(layerAsName.properties.size(), 1u);
    EXPECT_EQ(layerAsName.properties[0].value, "v");

    // A second marker or start line later on is an ordinary line.
    const buildupContent repeated = readBuildupText("*cDWB*\n/*start\nN\n*cDWB* Steildach\n/*start\n");
    EXPECT_EQ(repeated.constructionName, "Innenwand");
    EXPECT_TRUE(repeated.layers.empty());
}

TEST(BuildupTextTest, KeepsEveryByteOfTheFields) {
    const std::string name("Na\0me", 5);
    // The name has an embedded NUL and is built with its length so it keeps all five bytes. No
    // field is trimmed, and the thickness " 1 " reads 1 because strtof skips the leading space and
    // stops at the trailing one.
    const buildupContent content = readBuildupText("*cDWB*\n/*start\n" + name + "\n\xFF\xFE\tk \t 1 \t d \n");
    EXPECT_EQ(content.compositeName, name);
    ASSERT_EQ(content.layers.size(), 1u);
    EXPECT_EQ(content.layers[0].name, "\xFF\xFE");
    EXPECT_EQ(content.layers[0].kind, "k ");
    EXPECT_EQ(content.layers[0].thickness, 1.0f);
    EXPECT_EQ(content.layers[0].description, " d ");
}

} // namespace
