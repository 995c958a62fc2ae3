/*
 * Tests the GSRoot layer against a host whose default character code and debug output are hooks,
 * set in SetUp and cleared in TearDown. The text tests read the same bytes as UTF-8 and in the
 * host default, and check that malformed or unrepresentable characters are replaced. The other
 * tests cover Guid parsing, conversion and generation, handle allocation and release, the fill and
 * copy helpers, DBPrintf, exceptions, number text and time records. Conversions read hostDefault
 * through HostDefault each time, so a test can switch the default part-way.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "APIdefs.h"
#include "DBPrintf.hpp"
#include "GSRoot.hpp"
#include "GSRootHost.hpp"

namespace {

// SetUp restores this before each test, since a test may change it between conversions.
GSCharCode hostDefault = CC_WestEuropean;
GSCharCode HostDefault() {
    return hostDefault;
}

// Collects all debug output, so one check sees every piece that was printed.
std::string debugText;
void CollectDebug(const char* text) {
    debugText += text;
}

class GSRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        hostDefault = CC_WestEuropean;
        debugText.clear();
        GS::HostHooks::SetDefaultCharCode(HostDefault);
        GS::HostHooks::SetDebugOutput(CollectDebug);
    }
    // Clearing the hooks keeps later tests in the binary from calling into this fixture's
    // functions.
    void TearDown() override {
        GS::HostHooks::SetDefaultCharCode(nullptr);
        GS::HostHooks::SetDebugOutput(nullptr);
    }
};

TEST_F(GSRootTest, CharacterCodesDecideHowBytesAreRead) {
    const char* umlautUTF8 = "Au\xC3\x9F"
                             "enwand"; // "Außenwand" in UTF-8
    const GS::UniString fromUTF8(umlautUTF8, CC_UTF8);
    EXPECT_EQ(fromUTF8.ToUTF8(), umlautUTF8);
    // The length counts UTF-16 units, and the character written as two UTF-8 bytes is one unit, so
    // the count is 9.
    EXPECT_EQ(fromUTF8.GetLength(), 9u);
    EXPECT_STREQ(fromUTF8.ToCStr(CC_UTF8).Get(), umlautUTF8);
    // The default code is Windows-1252 here: ß is one byte, and the UTF-8 bytes
    // read in it are two other characters.
    EXPECT_STREQ(fromUTF8.ToCStr().Get(), "Au\xDF"
                                          "enwand");
    // Read in the default code, those two bytes become two characters, so the length is 10 instead
    // of 9.
    EXPECT_EQ(GS::UniString(umlautUTF8).GetLength(), 10u);
    EXPECT_EQ(GS::UniString("\x80").ToUTF8(), "\xE2\x82\xAC"); // the euro sign

    hostDefault = CC_UTF8; // the host may switch its default code
    EXPECT_EQ(GS::UniString(umlautUTF8), fromUTF8);
    EXPECT_STREQ(fromUTF8.ToCStr(CC_Default).Get(), umlautUTF8);
}

TEST_F(GSRootTest, ConversionsNeverPassMalformedText) {
    // A lone continuation byte and a cut sequence become U+FFFD each.
    EXPECT_EQ(GS::UniString("a\x80"
                            "b\xE2\x82",
                            CC_UTF8)
                  .ToUTF8(),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD");
    // Characters the target code cannot hold are written as '?'.
    EXPECT_STREQ(GS::UniString("\xE2\x88\x9E", CC_UTF8).ToCStr(CC_WestEuropean).Get(), "?");
    // A null pointer gives an empty string instead of failing.
    EXPECT_TRUE(GS::UniString(nullptr, CC_UTF8).IsEmpty());
    // Outside the BMP a character counts two UTF-16 units.
    EXPECT_EQ(GS::UniString("\xF0\x9F\x98\x80", CC_UTF8).GetLength(), 2u);
    // ToCStr(2, 2, ...) takes two characters from index 2; the second one is written as two UTF-8
    // bytes, so the result holds three bytes.
    EXPECT_STREQ(GS::UniString("abc\xC3\xA4"
                               "d",
                               CC_UTF8)
                     .ToCStr(2, 2, CC_UTF8)
                     .Get(),
                 "c\xC3\xA4");
}

TEST_F(GSRootTest, ContainsAndLowerCaseFindThePublisher) {
    GS::UniString value("KAVREL-USTON GmbH \xC3\x84Z", CC_UTF8);
    // Lower-casing also reaches the non-ASCII letter, as the expected text shows; Contains matches
    // exactly, with case counting, so a space does not match a hyphen.
    value.ToLowerCase();
    EXPECT_EQ(value, "kavrel-uston gmbh \xC3\xA4z");
    EXPECT_TRUE(value.Contains("kavrel-uston"));
    EXPECT_FALSE(GS::UniString("kavrel uston").Contains("kavrel-uston"));
    EXPECT_TRUE(GS::UniString("Herausgeber Firma").Contains("Herausgeber"));
    EXPECT_FALSE(GS::UniString("herausgeber").Contains("Herausgeber"));
    // An empty needle is found in any text.
    EXPECT_TRUE(GS::UniString("abc").Contains(GS::UniString()));
}

TEST_F(GSRootTest, EqualityAndConcatenation) {
    const GS::UniString name =
        GS::UniString("Kavrel Uston Property Group ") + GS::UniString("Decken", CC_UTF8);
    EXPECT_EQ(name, "Kavrel Uston Property Group Decken");
    EXPECT_NE(name, "Kavrel Uston Property Group decken");
    // A C text compares as UTF-8, so a key outside ASCII finds its definition.
    EXPECT_TRUE(GS::UniString("Gr\xC3\xB6\xC3\x9F"
                              "e",
                              CC_UTF8) == "Gr\xC3\xB6\xC3\x9F"
                                          "e");
    GS::UniString text("a");
    text += "b";
    EXPECT_EQ(text, GS::UniString("ab"));
    EXPECT_TRUE(GS::UniString("a") < GS::UniString("b"));
}

TEST_F(GSRootTest, GuidRoundTripsThroughItsText) {
    const GS::Guid palette("{ba2dfe04-e0e1-4e2b-84b9-5002a0af886e}");
    ASSERT_FALSE(palette.IsNull());
    EXPECT_EQ(palette.ToUniString(), "BA2DFE04-E0E1-4E2B-84B9-5002A0AF886E");
    // The braceless text parses back to the same Guid, so the written form and the read form
    // agree.
    EXPECT_EQ(GS::Guid(palette.ToUniString().ToCStr().Get()), palette);
    EXPECT_EQ(palette.timeLow, 0xBA2DFE04u);

    // Converting to API_Guid keeps the field values, and the last node byte matches the last hex
    // pair of the text; converting back gives the same Guid.
    const API_Guid apiGuid = GSGuid2APIGuid(palette);
    EXPECT_EQ(apiGuid.time_low, 0xBA2DFE04u);
    EXPECT_EQ(apiGuid.node[5], 0x6E);
    EXPECT_EQ(APIGuid2GSGuid(apiGuid), palette);
    EXPECT_TRUE(APIGuid2GSGuid(APINULLGuid).IsNull());
}

TEST_F(GSRootTest, MalformedGuidTextGivesTheNullGuid) {
    // An empty text, a missing closing brace, no hyphens, a non-hex digit and one digit too many
    // are all refused. The Guid is generated first to show that a failed parse clears it rather
    // than keeping the old value.
    for (const char* text :
         {"", "{ba2dfe04-e0e1-4e2b-84b9-5002a0af886e", "ba2dfe04e0e14e2b84b95002a0af886e",
          "ba2dfe04-e0e1-4e2b-84b9-5002a0af886g", "ba2dfe04-e0e1-4e2b-84b9-5002a0af886e0"}) {
        GS::Guid guid;
        guid.Generate();
        EXPECT_EQ(guid.ConvertFromString(text), ErrParam) << text;
        EXPECT_TRUE(guid.IsNull()) << text;
    }
    GS::Guid guid("BA2DFE04-E0E1-4E2B-84B9-5002A0AF886E");
    EXPECT_FALSE(guid.IsNull());
    guid.Clear();
    EXPECT_TRUE(guid.IsNull());
}

TEST_F(GSRootTest, GeneratedGuidsAreVersion4AndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        GS::Guid guid;
        guid.Generate();
        // The top nibble 4 and the top two bits 10 of clockSeqHiAndReserved are the RFC 4122
        // version and variant marks; 100 distinct texts show that successive Generate calls
        // differ.
        EXPECT_EQ(guid.timeHiAndVersion >> 12, 4);
        EXPECT_EQ(guid.clockSeqHiAndReserved & 0xC0, 0x80);
        seen.insert(guid.ToUniString().ToUTF8());
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST_F(GSRootTest, HandlesAreClearedOnAskAndReleasedSafely) {
    GSHandle handle = BMAllocateHandle(96, ALLOCATE_CLEAR, 0);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(BMGetHandleSize(handle), 96);
    for (int i = 0; i < 96; ++i)
        ASSERT_EQ((*handle)[i], 0) << i;
    // Killing a handle sets the caller's variable to null, so a second kill and a null address
    // both succeed and do nothing.
    EXPECT_EQ(BMKillHandle(&handle), NoError);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(BMKillHandle(&handle), NoError);
    EXPECT_EQ(BMKillHandle(nullptr), NoError);

    // A zero-size request still yields a handle, while a negative size yields null.
    GSHandle empty = BMAllocateHandle(0, ALLOCATE_CLEAR, 0); // an empty arc table
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(BMGetHandleSize(empty), 0);
    BMKillHandle(&empty);
    EXPECT_EQ(BMAllocateHandle(-1, 0, 0), nullptr);
}

TEST_F(GSRootTest, FillAndCopyHelpers) {
    API_Element element;
    // Filling with a nonzero pattern first shows that BNClear zeroes the whole element, the guid
    // included.
    std::memset(&element, 0x5A, sizeof(element));
    BNClear(element);
    EXPECT_EQ(element.wall.composite, 0);
    EXPECT_EQ(element.header.guid, APINULLGuid);

    char name[API_AttrNameLen];
    // The bytes are copied unchanged, the multi-byte sequence included, into a buffer of
    // API_AttrNameLen.
    CHCopyC("Gu\xC3\x9F"
            "asphalt",
            name);
    EXPECT_STREQ(name, "Gu\xC3\x9F"
                       "asphalt");
}

TEST_F(GSRootTest, DBPrintfFormatsIntoTheHostsDebugOutput) {
    // %% writes a single percent sign, and the formatted text reaches debugText through the hook.
    DBPrintf("%s %d%%\n", "done", 50);
    EXPECT_EQ(debugText, "done 50%\n");
    GS::HostHooks::SetDebugOutput(nullptr);
    DBPrintf("dropped\n"); // unbound output goes nowhere, and nothing fails
    EXPECT_EQ(debugText, "done 50%\n");
}

TEST_F(GSRootTest, ExceptionCarriesItsMessage) {
    try {
        // Built with a null file, a null cause and zero lines: GetFileName still answers an empty
        // text, and what() gives the message as a C string.
        throw GS::GSException(GS::UniString("Assertion failed"), nullptr, 0, nullptr, 0);
    } catch (const GS::GSException& exception) {
        EXPECT_EQ(exception.GetMessage(), "Assertion failed");
        EXPECT_STREQ(exception.what(), "Assertion failed");
        EXPECT_STREQ(exception.GetFileName(), "");
        EXPECT_EQ(exception.GetCause(), nullptr);
    }
}

// Shortest text means 0.1 prints as 0.1 rather than its longer binary expansion, and negative zero
// keeps its sign.
TEST_F(GSRootTest, NumbersBecomeTheirShortestDecimalTextWithTheirSign) {
    EXPECT_EQ(GS::ValueToUniString(Int32(-12)), "-12");
    EXPECT_EQ(GS::ValueToUniString(UInt32(12)), "12");
    EXPECT_EQ(GS::ValueToUniString(0.1), "0.1");
    EXPECT_EQ(GS::ValueToUniString(-0.0), "-0");
}

TEST_F(GSRootTest, TimeRecordOfAKnownMoment) {
    GSTimeRecord record{};
    // 2001-09-09 01:46:40 UTC; the local day may differ by one, the year not.
    TIGetTimeRecord(1000000000, &record, TI_LOCAL_TIME);
    EXPECT_EQ(record.year, 2001);
    EXPECT_EQ(record.month, 9);
    EXPECT_GE(record.dayOfWeek, 1);
    EXPECT_LE(record.dayOfWeek, 7);
    GSTimeRecord now{};
    // Time 0 with TI_CURRENT_TIME reads the clock instead of the epoch, so only a lower bound on
    // the year can be checked.
    TIGetTimeRecord(0, &now, TI_CURRENT_TIME);
    EXPECT_GE(now.year, 2024);
}

} // namespace
