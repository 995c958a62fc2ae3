// The platform's URL: what counts as a start address, and the file URLs the viewer prints.

#include <Cocoa.h>

#include <gtest/gtest.h>

namespace {

TEST(NSURL, AcceptsAbsoluteURLsOnly) {
    const char* accepted[] = {"https://localhost:47443?clientPlattform=archicad&clientApiVersion=2",
                              "https://localhost:47443/?a=b#c", "http://127.0.0.1:8080/x",
                              "file:///tmp/page.html", "about:blank"};
    for (const char* text : accepted) {
        const auto url = NSURL::URLWithString(text);
        ASSERT_TRUE(url) << text;
        EXPECT_EQ(url->absoluteString(), text);
    }
    const char* refused[] = {"",
                             "localhost:47443 x",
                             "not a url",
                             "/just/a/path",
                             "https://a b/",
                             "//host/path",
                             "https://[::1/",
                             "https://h/\n",
                             "?clientPlattform=archicad"};
    for (const char* text : refused) {
        EXPECT_FALSE(NSURL::URLWithString(text)) << text;
    }
}

TEST(NSURL, ComponentsAreReadFromTheText) {
    const auto url = NSURL::URLWithString("HTTPS://Example.org:8443/a/b%20c/d.txt?q=1#f");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->percentEncodedPath(), "/a/b%20c/d.txt");
    EXPECT_EQ(url->path(), "/a/b c/d.txt");
    EXPECT_EQ(url->lastPathComponent(), "d.txt");
}

// A link on a page may hold what URLWithString refuses; the web engine hands it over as it parsed
// it, and the URL made from that keeps the text and still reads its components.
TEST(NSURL, FromTheWebEngineKeepsTheEnginesTextAndReadsItsComponents) {
    const std::string text = "https://h/download/exportRevitFile/Dach%zz.txt?id=%zz#%q";
    EXPECT_FALSE(NSURL::URLWithString(text)) << "the strict parser stays strict";
    const auto url = NSURL::URLFromWebEngine(text);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->absoluteString(), text);
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->host(), "h");
    EXPECT_EQ(url->percentEncodedPath(), "/download/exportRevitFile/Dach%zz.txt");
    EXPECT_EQ(url->lastPathComponent(), "Dach%zz.txt");
    EXPECT_FALSE(NSURL::URLFromWebEngine(""));
}

TEST(NSURL, FileURLOfAPathIsPercentEncoded) {
    const auto url = NSURL::fileURLWithPath(
        "/home/u/Documents/GRAPHISOFT/ARCHICAD 22/Add-Ons/Kavrel-Uston/buildups/W%and.txt");
    EXPECT_EQ(url.absoluteString(),
              "file:///home/u/Documents/GRAPHISOFT/ARCHICAD%2022/Add-Ons/Kavrel-Uston/buildups/W%25and.txt");
    EXPECT_TRUE(url.isFileURL());
    EXPECT_EQ(url.path(), "/home/u/Documents/GRAPHISOFT/ARCHICAD 22/Add-Ons/Kavrel-Uston/buildups/W%and.txt");
}

} // namespace
