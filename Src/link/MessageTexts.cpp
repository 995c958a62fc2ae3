/*
 * Builds each outgoing message as compact JSON with a rapidjson Writer over a fresh StringBuffer:
 * the function opens one object, writes "type" first, adds its fixed or caller members through
 * member, closes every object it opened and copies the buffer out with textOf. The functions share
 * no state; each call has its own buffer and writer.
 */
#include "MessageTexts.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Key is only valid inside an object, so callers use this between StartObject and EndObject.
void member(JsonWriter& writer, const char* key, const char* value) {
    writer.Key(key);
    writer.String(value);
}

std::string textOf(const rapidjson::StringBuffer& buffer) {
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace

// For count 3 the text is {"type":"CAD_CLIENT_RECEIVE_KU_OBJECT_INFO","objectCount":3}.
std::string elementCountText(std::int32_t count) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    member(writer, "type", "CAD_CLIENT_RECEIVE_KU_OBJECT_INFO");
    writer.Key("objectCount");
    writer.Int(count);
    writer.EndObject();
    return textOf(buffer);
}

std::string errorAddModalText(const char* message) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    member(writer, "type", "ADD_MODAL");
    member(writer, "modalId", "archiCadError");
    member(writer, "titleId", "error");
    member(writer, "messageId", "archiCadMessage");
    writer.Key("closable");
    writer.Bool(true);
    writer.Key("messageValues");
    // The caller's message sits one level down, in "messageValues"; the first EndObject below
    // closes that inner object, the second closes the outer one.
    writer.StartObject();
    member(writer, "message", message);
    writer.EndObject();
    writer.EndObject();
    return textOf(buffer);
}

std::string removeModalText() {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    member(writer, "type", "REMOVE_MODAL");
    member(writer, "modalId", "waitForArchiCAD");
    writer.EndObject();
    return textOf(buffer);
}

std::string addModalText(const char* name, messageType type) {
    const char* modalId = nullptr;
    const char* titleId = nullptr;
    // alreadyImported, for example, gives modalId and messageId "successExist" with titleId
    // "notice"; messageId always repeats modalId.
    if (type == importSucceeded) {
        modalId = "successImportArchiCAD";
        titleId = "success";
    } else if (type == alreadyImported) {
        modalId = "successExist";
        titleId = "notice";
    }

    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    member(writer, "type", "ADD_MODAL");
    if (modalId != nullptr) {
        member(writer, "modalId", modalId);
        member(writer, "titleId", titleId);
        member(writer, "messageId", modalId);
    }
    writer.Key("closeable");
    writer.Bool(true);
    writer.Key("messageValues");
    writer.StartObject();
    member(writer, "objectname", name);
    writer.EndObject();
    writer.EndObject();
    return textOf(buffer);
}
