// The confirmation text is the maker's, character for character.

#include "DownloadConfirmation.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(DownloadConfirmation, IsNineLinesOf754CharactersWithoutFinalLineFeed) {
    const std::string text = downloadConfirmationText;
    EXPECT_STREQ(downloadQuestion, "Download");
    // The length is counted in UTF-8 characters, so the text must first be valid UTF-8. Letters
    // such as ä and ß take two bytes each but count as one character.
    ASSERT_TRUE(g_utf8_validate(text.c_str(), -1, nullptr));
    EXPECT_EQ(g_utf8_strlen(text.c_str(), -1), 754);
    // With no final line feed, getline yields exactly the text's lines and no empty one at the
    // end.
    EXPECT_NE(text.back(), '\n');
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    // Nine lines, two of them empty, so two blank separators sit between seven lines of text.
    ASSERT_EQ(lines.size(), 9U);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string()), 2);
    EXPECT_EQ(lines[0], "Bitte bestätigen Sie den Download dieses Mehrschichtigen Bauteils.");
    EXPECT_EQ(lines[4], "1. Schließen Sie das Plugin-Fenster und kehren Sie zu ArchiCAD zurück.");
    EXPECT_EQ(lines[8],
              "5. Falls ein Mehrschichtiges Bauteil in ArchiCAD bereits vorhanden war, erhalten Sie hierüber "
              "ebenfalls eine Benachrichtigung. Bestätigen Sie diese Benachrichtigung um fortzufahren.");
}

} // namespace
