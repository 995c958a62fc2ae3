#include "RequestDispatch.h"

#include <cstring>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "ACAPinc.h"
#include "APICommon.h"
#include "AddOnCommands.h"
#include "Globals.h"
#include "KuBuildSettings.h"
#include "LinkLog.h"

namespace {

const API_ModulID mdid = {KU_MODULE_ID_DEV, KU_MODULE_ID_LOCAL};

const char* const importRequestType = "ARCHICAD_RECEIVE_LAYERED_IMPORT";
const char* const countRequestType = "QVX__REQUEST_KU_OBJECT_INFO";

// The string member's text up to its first NUL; false when there is no such string member.
// FindMember answers the first of repeated keys.
bool stringMember(const rapidjson::Document& document, const char* name, std::string& text) {
    const auto found = document.FindMember(name);
    if (found == document.MemberEnd() || !found->value.IsString()) {
        return false;
    }
    text = found->value.GetString();
    return true;
}

// The string member's text up to its first NUL, cut out of the buffer the document was parsed in
// place in: a buildup text of any size leaves the request without a copy. The buffer is used up.
bool takeStringMember(const rapidjson::Document& document, const char* name, std::string& buffer,
                      std::string& text) {
    const auto found = document.FindMember(name);
    if (found == document.MemberEnd() || !found->value.IsString()) {
        return false;
    }
    const char* const at = found->value.GetString();
    const std::size_t length = std::strlen(at);
    const std::size_t offset = static_cast<std::size_t>(at - buffer.data());
    buffer.resize(offset + length);
    buffer.erase(0, offset);
    // A small member of a large request would otherwise keep the request's whole allocation.
    if (buffer.capacity() / 2 > buffer.size()) {
        buffer.shrink_to_fit();
    }
    text = std::move(buffer);
    return true;
}

void dispatchImport(const rapidjson::Document& document, std::string& parsed) {
    std::string data;
    if (!takeStringMember(document, "data", parsed, data)) {
        return;
    }
    const auto text = std::make_shared<const std::string>(std::move(data));
    // Queued before the post, so that the command finds it whenever it runs.
    importQueue.push(text);

    const GSErrCode tested = ACAPI_Command_Test(&mdid, importCommandID, addOnCommandVersion);
    linkOut("ACAPI Command Test" + std::to_string(tested));

    const GSErrCode posted = ACAPI_Command_CallFromEventLoop(&mdid, importCommandID, addOnCommandVersion,
                                                             nullptr, false, CommandCallBackProc);
    if (posted != NoError) {
        // No command will take this text; left queued, it would be imported by the next request's.
        importQueue.withdraw(text);
        WriteReport_Err("ACAPI_Import_Command_CallFromEventLoop failed", posted);
    }
}

void dispatchCount() {
    const GSErrCode posted = ACAPI_Command_CallFromEventLoop(&mdid, countCommandID, addOnCommandVersion,
                                                             nullptr, false, CommandCallBackProc);
    if (posted != NoError) {
        WriteReport_Err("ACAPI_Command_CallFromEventLoop failed", posted);
    }
}

} // namespace

void parseJson(const char* text) {
    // Parsed in place, in a copy of its own: the decoded strings stay in that copy instead of passing
    // through the parser's stack into the document, so a large request is held about twice at most.
    std::string parsed(text);
    rapidjson::Document document;
    // The iterative parser accepts the same texts as the default one, but keeps its nesting on the
    // heap: a text of deeply nested brackets would otherwise overflow the network thread's stack.
    document.ParseInsitu<rapidjson::kParseIterativeFlag>(&parsed[0]);
    if (document.HasParseError() || !document.IsObject()) {
        return;
    }
    std::string type;
    if (!stringMember(document, "type", type)) {
        return;
    }
    if (type == importRequestType) {
        dispatchImport(document, parsed);
    } else if (type == countRequestType) {
        dispatchCount();
    }
}
