/*
 * Tests which byte strings CFURLCreateWithBytes accepts, how file URLs turn into paths, how a
 * relative URL resolves against its base, how large the path buffer must be, and that CFRelease of
 * null aborts.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kuTest::fileSystemPath;
using kuTest::makeURL;
using kuTest::URLHolder;

// The accepted texts carry reserved and delimiter characters and a percent escape unescaped. Each
// refused text is either empty or adds a byte that may appear in a URL only when escaped.
TEST(URLTest, CreatesURLsOnlyFromURLCharacters) {
    const std::string accepted[] = {
        "https://localhost:47443/bim/revit-archicad-bim-plugin-von-kavrel-uston",
        "https://h/?a=1;b&c='d'$(id)*+,!@[]~%20#frag",
        "mailto:x@y",
    };
    for (const std::string& text : accepted) {
        EXPECT_TRUE(makeURL(text)) << text;
    }
    // The explicit length of 11 keeps the embedded zero byte, which a plain literal would cut off.
    const std::string refused[] = {
        "",
        "https://h/a b",
        "https://h/\"",
        "https://h/<>",
        "https://h/a|b",
        "https://h/`",
        "https://h/{}",
        "https://h/\\",
        "https://h/^",
        "https://h/\n",
        "https://h/\t",
        std::string("https://h/\0", 11),
        "https://h/\xC3\xBC",
        "https://h/\x7F",
    };
    for (const std::string& text : refused) {
        EXPECT_FALSE(makeURL(text)) << text;
    }
}

// Missing bytes with a length, a negative length and an unknown encoding each give null. The same
// text under UTF-8 is accepted.
TEST(URLTest, RefusesMissingBytesAndUnknownEncodings) {
    const UInt8 text[] = "https://h/";
    EXPECT_EQ(CFURLCreateWithBytes(kCFAllocatorDefault, nullptr, 4, kCFStringEncodingASCII, nullptr),
              nullptr);
    EXPECT_EQ(CFURLCreateWithBytes(kCFAllocatorDefault, text, -1, kCFStringEncodingASCII, nullptr), nullptr);
    EXPECT_EQ(CFURLCreateWithBytes(kCFAllocatorDefault, text, 10, 0x0201 /* a legacy code page */, nullptr),
              nullptr);
    const URLHolder utf8(CFURLCreateWithBytes(kCFAllocatorDefault, text, 10, kCFStringEncodingUTF8, nullptr));
    EXPECT_TRUE(utf8);
}

TEST(URLTest, FileSystemRepresentationOfFileURLs) {
    struct Case {
        std::string url;
        std::optional<std::string> path;
    };
    // Escapes are decoded and a trailing slash is dropped, and a localhost host is accepted. Query
    // and fragment do not enter the path. A non-file scheme, a bad or zero escape, or another host
    // gives nothing.
    const Case cases[] = {
        {"file:///tmp/a%20b/", "/tmp/a b"},
        {"file://localhost/tmp/x", "/tmp/x"},
        {"file:///", "/"},
        {"file:///tmp/x?query#frag", "/tmp/x"},
        {"https://h/tmp", std::nullopt},
        {"file:///tmp/%zz", std::nullopt},
        {"file:///tmp/%00", std::nullopt},
        {"file://otherhost/tmp", std::nullopt},
    };
    for (const Case& c : cases) {
        const URLHolder url = makeURL(c.url);
        // Every case must at least make a URL, so a refused one stops the test there.
        ASSERT_TRUE(url) << c.url;
        EXPECT_EQ(fileSystemPath(url.get()), c.path) << c.url;
    }
}

TEST(URLTest, RelativeURLsResolveAgainstTheirBase) {
    const URLHolder base = makeURL("file:///srv/My%20Host/");
    const URLHolder relative = makeURL("Contents/Resources/", base.get());
    ASSERT_TRUE(relative);
    EXPECT_EQ(fileSystemPath(relative.get(), true), "/srv/My Host/Contents/Resources");
    // Unresolved, only the relative part comes back; resolved, the base is added and its escaped
    // space is decoded.
    EXPECT_EQ(fileSystemPath(relative.get(), false), "Contents/Resources");
}

TEST(URLTest, BufferMustHoldThePathAndItsZero) {
    const URLHolder url = makeURL("file:///abc");
    // "/abc" takes four bytes plus the zero, so five bytes fit and four do not.
    EXPECT_EQ(fileSystemPath(url.get(), true, 5), "/abc");
    EXPECT_EQ(fileSystemPath(url.get(), true, 4), std::nullopt);
    UInt8 buffer[8];
    // A zero size, a null buffer or a null URL each make the call return false.
    EXPECT_FALSE(CFURLGetFileSystemRepresentation(url.get(), true, buffer, 0));
    EXPECT_FALSE(CFURLGetFileSystemRepresentation(url.get(), true, nullptr, 8));
    EXPECT_FALSE(CFURLGetFileSystemRepresentation(nullptr, true, buffer, 8));
}

TEST(URLDeathTest, ReleasingNullAbortsLikeThePlatform) {
    // The process must die with this message on its error output.
    EXPECT_DEATH(CFRelease(nullptr), "CFRelease called with NULL");
}

} // namespace
