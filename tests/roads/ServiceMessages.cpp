/*
 * Builds the expected JSON texts by joining raw string literals, with the caller's name or message
 * inserted as it stands, unescaped. Tests compare whole strings, so every byte counts, including
 * the key spelled "closable" in the error modal and "closeable" in both success modals. countReply
 * writes its number with std::to_string.
 */
#include "ServiceMessages.h"

namespace servicetest {

std::string removeModal() {
    return R"({"type":"REMOVE_MODAL","modalId":"waitForArchiCAD"})";
}

std::string errorModal(const std::string& message) {
    return R"({"type":"ADD_MODAL","modalId":"archiCadError","titleId":"error","messageId":"archiCadMessage",)"
           R"("closable":true,"messageValues":{"message":")" +
           message + R"("}})";
}

std::string importedModal(const std::string& compositeName) {
    return R"({"type":"ADD_MODAL","modalId":"successImportArchiCAD","titleId":"success",)"
           R"("messageId":"successImportArchiCAD","closeable":true,"messageValues":{"objectname":")" +
           compositeName + R"("}})";
}

std::string alreadyImportedModal(const std::string& compositeName) {
    return R"({"type":"ADD_MODAL","modalId":"successExist","titleId":"notice","messageId":"successExist",)"
           R"("closeable":true,"messageValues":{"objectname":")" +
           compositeName + R"("}})";
}

std::string countReply(int count) {
    return R"({"type":"CAD_CLIENT_RECEIVE_KU_OBJECT_INFO","objectCount":)" + std::to_string(count) + "}";
}

} // namespace servicetest
