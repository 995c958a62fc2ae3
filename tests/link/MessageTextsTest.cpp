// The JSON texts of the four outgoing messages, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "MessageTexts.h"

namespace {

// Covers zero, a negative value and both ends of int32. The minimum is written as -2147483647 - 1
// so that the expression stays in int arithmetic; 2147483648 itself does not fit in an int.
TEST(MessageTexts, CountReplyWritesAnyCountOfTheInt32Range) {
    const struct {
        std::int32_t count;
        const char* text;
    } cases[] = {
        {2, R"({"type":"CAD_CLIENT_RECEIVE_KU_OBJECT_INFO","objectCount":2})"},
        {0, R"({"type":"CAD_CLIENT_RECEIVE_KU_OBJECT_INFO","objectCount":0})"},
        {-17, R"({"type":"CAD_CLIENT_RECEIVE_KU_OBJECT_INFO","objectCount":-17})"},
        {2147483647, R"({"type":"CAD_CLIENT_RECEIVE_KU_OBJECT_INFO","objectCount":2147483647})"},
        {-2147483647 - 1, R"({"type":"CAD_CLIENT_RECEIVE_KU_OBJECT_INFO","objectCount":-2147483648})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(elementCountText(c.count), c.text) << c.count;
    }
}

// Each modal the page is told to show or remove: the error, the removal of the waiting modal, and
// the result by outcome; the error is "closable", the result "closeable", as the page reads them.
TEST(MessageTexts, EachModalIsWrittenWithItsIdentifiersAndText) {
    // written holds text already built when the array is initialised, so each builder is called
    // once per case and the loop only compares.
    const struct {
        const char* modal;
        std::string written;
        const char* text;
    } cases[] = {
        {"error", errorAddModalText("Empty"),
         R"({"type":"ADD_MODAL","modalId":"archiCadError","titleId":"error","messageId":"archiCadMessage",)"
         R"("closable":true,"messageValues":{"message":"Empty"}})"},
        {"error", errorAddModalText("Selected Format is not supported."),
         R"({"type":"ADD_MODAL","modalId":"archiCadError","titleId":"error","messageId":"archiCadMessage",)"
         R"("closable":true,"messageValues":{"message":"Selected Format is not supported."}})"},
        {"removal", removeModalText(), R"({"type":"REMOVE_MODAL","modalId":"waitForArchiCAD"})"},
        {"imported", addModalText("Wall 1", importSucceeded),
         R"({"type":"ADD_MODAL","modalId":"successImportArchiCAD","titleId":"success",)"
         R"("messageId":"successImportArchiCAD","closeable":true,"messageValues":{"objectname":"Wall 1"}})"},
        {"already imported", addModalText("Wall 1", alreadyImported),
         R"({"type":"ADD_MODAL","modalId":"successExist","titleId":"notice","messageId":"successExist",)"
         R"("closeable":true,"messageValues":{"objectname":"Wall 1"}})"},
        // No caller passes another outcome; the three outcome members are then left out.
        {"another outcome", addModalText("Wall 1", static_cast<messageType>(7)),
         R"({"type":"ADD_MODAL","closeable":true,"messageValues":{"objectname":"Wall 1"}})"},
        // A caller's text ends at its first NUL.
        {"a name with a NUL", addModalText("Wall\0hidden", alreadyImported),
         R"({"type":"ADD_MODAL","modalId":"successExist","titleId":"notice","messageId":"successExist",)"
         R"("closeable":true,"messageValues":{"objectname":"Wall"}})"},
    };
    // The modal's name is streamed with a failure, so a failing case shows which builder went
    // wrong.
    for (const auto& c : cases) {
        EXPECT_EQ(c.written, c.text) << c.modal;
    }
}

// Each name goes through both the result builder and the error builder, so the two must escape the
// same way.
TEST(MessageTexts, CallerTextsAreEscapedOnlyWhereJsonMust) {
    const struct {
        const char* name;
        const char* written;
    } cases[] = {
        {"say \"hi\"", R"(say \"hi\")"},
        {"back\\slash", R"(back\\slash)"},
        {"a\tb", R"(a\tb)"},
        {"\b\f\n\r", R"(\b\f\n\r)"},
        {"unit\x1Fsep", R"(unit\u001Fsep)"},
        {"\x01\x7F", "\\u0001\x7F"},
        {"a/b", "a/b"},
        {"Au\xC3\x9F"
         "enw\xC3\xA4nde",
         "Au\xC3\x9F"
         "enw\xC3\xA4nde"},
        // Not UTF-8 at all: still copied byte for byte.
        {"\xFF\xFE", "\xFF\xFE"},
        {"", ""},
    };
    // The written form is streamed with a failure, naming the escape that went wrong.
    for (const auto& c : cases) {
        EXPECT_EQ(
            addModalText(c.name, importSucceeded),
            std::string(
                R"({"type":"ADD_MODAL","modalId":"successImportArchiCAD","titleId":"success",)"
                R"("messageId":"successImportArchiCAD","closeable":true,"messageValues":{"objectname":")") +
                c.written + "\"}}")
            << c.written;
        EXPECT_EQ(
            errorAddModalText(c.name),
            std::string(R"({"type":"ADD_MODAL","modalId":"archiCadError","titleId":"error",)"
                        R"("messageId":"archiCadMessage","closable":true,"messageValues":{"message":")") +
                c.written + "\"}}")
            << c.written;
    }
}

} // namespace
