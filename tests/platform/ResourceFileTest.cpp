/*
 * Tests ACAPI::ResourceFile, which parses a line-based text of keyed entries (MDID, STR, MENU,
 * DIALOG) into lookups by identifier and index. Parse goes on past a bad line, skipping it and
 * recording it with its line number in GetErrors, so the good lines around it still count. Load
 * reads the same format from a file and reports failure through its error string. The cases cover
 * well-formed input, each kind of malformed line, duplicate entries and a missing file.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ResourceFile.h"
#include "TestBundle.h"

namespace {

using ACAPI::ResourceFile;

TEST(ResourceFile, ReadsEveryKindOfEntry) {
    // Comment and blank lines are skipped, fields split on spaces or tabs, CRLF and a last line
    // without newline are accepted, and everything after the index is the entry's text.
    const ResourceFile file = ResourceFile::Parse("# comment\n"
                                                  "\n"
                                                  "MDID 4294967295 7\r\n"
                                                  "STR 32000 1 Kavrel-Uston  Importer \r\n"
                                                  "STR\t32000\t2\tBuildups \xC3\xBC"
                                                  "ber den Dienst\n"
                                                  "STR 32000 3 \n"
                                                  "MENU 32500 0 Kavrel-Uston\n"
                                                  "MENU 32500 1 Open palette\n"
                                                  "DIALOG 32400 0 Buildups\n"
                                                  "DIALOG 32400 2 Open viewer");
    EXPECT_TRUE(file.GetErrors().empty());
    ASSERT_TRUE(file.HasModuleID());
    // The largest 32-bit unsigned value is accepted; one more (4294967296) is rejected in the
    // malformed cases.
    EXPECT_EQ(file.GetModuleID().developerID, 4294967295u);
    EXPECT_EQ(file.GetModuleID().localID, 7u);

    std::string text;
    ASSERT_TRUE(file.GetString(32000, 1, text));
    EXPECT_EQ(text, "Kavrel-Uston  Importer "); // inner and trailing blanks stay, the CR goes
    ASSERT_TRUE(file.GetString(32000, 2, text));
    EXPECT_EQ(text, "Buildups \xC3\xBC"
                    "ber den Dienst");
    // "STR 32000 3 " has only a blank after the index, and that gives an empty string, not a
    // missing entry.
    ASSERT_TRUE(file.GetString(32000, 3, text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(file.GetString(32000, 4, text));
    EXPECT_FALSE(file.GetString(32001, 1, text));

    std::vector<std::string> strings;
    ASSERT_TRUE(file.GetMenu(32500, strings));
    EXPECT_EQ(strings, (std::vector<std::string>{"Kavrel-Uston", "Open palette"}));
    ASSERT_TRUE(file.GetDialog(32400, strings));
    // DIALOG 32400 has indexes 0 and 2, so the vector runs from 0 to the highest index with the
    // gap at 1 filled by an empty string.
    EXPECT_EQ(strings, (std::vector<std::string>{"Buildups", "", "Open viewer"}));
    // MENU and DIALOG entries are kept apart: 32500 exists only as a menu.
    EXPECT_FALSE(file.GetDialog(32500, strings));
    // A failed lookup leaves the output vector empty.
    EXPECT_TRUE(strings.empty());
}

TEST(ResourceFile, MalformedLinesAreSkippedAndReported) {
    const struct {
        const char* line;
    } cases[] = {
        {"str 32000 1 lower-case keyword"},
        {"TEXT 32000 1 unknown keyword"},
        {"STR"},
        {"STR 32000"},
        {"STR 0 1 identifier zero"},
        {"STR 32768 1 identifier too large"},
        {"STR 32000 0 string index zero"},
        {"STR 32000 x letters"},
        {"STR -5 1 sign"},
        {"STR 99999999999999999999 1 overflow"},
        {"MENU 32500 32768 index too large"},
        {"MDID 1"},
        {"MDID 1 2 3"},
        {"MDID 4294967296 1"},
        {"MDID 0x10 1"},
    };
    for (const auto& c : cases) {
        const ResourceFile file = ResourceFile::Parse(std::string("STR 1 1 kept\n") + c.line + "\n");
        ASSERT_EQ(file.GetErrors().size(), 1u) << c.line;
        EXPECT_EQ(file.GetErrors()[0].line, 2u) << c.line;
        // A rejected MDID line leaves the file without a module ID.
        EXPECT_FALSE(file.HasModuleID()) << c.line;
        std::string text;
        EXPECT_TRUE(file.GetString(1, 1, text)) << c.line;
        std::vector<std::string> strings;
        // Even "MENU 32500 32768" must not create the menu.
        EXPECT_FALSE(file.GetMenu(32500, strings)) << c.line;
    }
}

// A repeated STR key and a second MDID are each an error at their own line, and the first value
// stands: text "first", developerID 1.
TEST(ResourceFile, TheFirstOfTwoEqualEntriesStands) {
    const ResourceFile file = ResourceFile::Parse("MDID 1 2\nSTR 5 1 first\nSTR 5 1 second\nMDID 3 4\n");
    ASSERT_EQ(file.GetErrors().size(), 2u);
    EXPECT_EQ(file.GetErrors()[0].line, 3u);
    EXPECT_EQ(file.GetErrors()[1].line, 4u);
    std::string text;
    ASSERT_TRUE(file.GetString(5, 1, text));
    EXPECT_EQ(text, "first");
    EXPECT_EQ(file.GetModuleID().developerID, 1u);
}

// The TestBundle writes the text into a resource file on disk; a path that does not exist makes
// Load answer false with a non-empty error.
TEST(ResourceFile, LoadsFromDiskAndReportsAMissingFile) {
    const std::string text = "MDID 1 2\nSTR 32000 1 Name\n";
    const testsupport::TestBundle bundle(text);
    ResourceFile file;
    std::string error;
    ASSERT_TRUE(ResourceFile::Load(bundle.resourceFile(), file, error));
    EXPECT_TRUE(file.HasModuleID());

    EXPECT_FALSE(ResourceFile::Load(bundle.path() + "/missing.txt", file, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
