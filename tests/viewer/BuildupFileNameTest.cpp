// The name a download is saved under comes from the export link's path, and never leads out of
// the buildup folder.

#include "BuildupFolder.h"

#include <Cocoa.h>

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* link;
    const char* expected; // nullptr: refused
};

TEST(BuildupFileName, IsTheDecodedLastPathComponentOrRefused) {
    const NameCase cases[] = {
        {"https://h/download/ExportRevitFile/Innenwand.txt", "Innenwand.txt"},
        {"https://h/download/ExportRevitFile/Innenwand.txt?format=cdwb&x=1", "Innenwand.txt"},
        {"https://h/a/Decke%20mit%20D%C3%A4mmung", "Decke mit Dämmung"},
        {"https://h/exportrevitfile/Wand/", "Wand"},
        {"https://h/exportrevitfile", "exportrevitfile"},
        {"https://h/a/.hidden", ".hidden"},
        {"https://h/a/100%25", "100%"},
        {"https://h/a/b#fragment", "b"},
        {"https://h", nullptr},
        {"https://h/", nullptr},
        // Dot segments are resolved when the address is read, as every URL parser does.
        {"https://h/a/.", "a"},
        {"https://h/a/..", nullptr},
        {"https://h/a/%2E%2E", nullptr},
        {"https://h/a/..%2F..%2Fetc%2Fpasswd", nullptr},
        {"https://h/a/x%2Fy", nullptr},
        {"https://h/a/x%00y", nullptr},
        {"https://h/a/%2F", nullptr},
    };
    for (const auto& c : cases) {
        const auto url = NSURL::URLWithString(c.link);
        ASSERT_TRUE(url) << c.link;
        const auto name = buildupFileName(url->lastPathComponent());
        if (c.expected == nullptr) {
            EXPECT_FALSE(name) << c.link << " gave " << name.value_or("");
        } else {
            EXPECT_EQ(name.value_or("(refused)"), c.expected) << c.link;
        }
    }
}

TEST(BuildupFileName, FolderIsBelowDocumentsAsShipped) {
    EXPECT_STREQ(buildupFolderInDocuments, "/GRAPHISOFT/ARCHICAD 22/Add-Ons/Kavrel-Uston/buildups");
}

} // namespace
