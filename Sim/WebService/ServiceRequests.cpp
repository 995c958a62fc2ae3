/*
 * Builds the two JSON texts the service sends the add-on, each a single object whose type string
 * says which request it is. The import request carries the buildup text as its data string,
 * escaped by rapidjson and taken at its full length, so tabs and line feeds arrive intact.
 */
#include "ServiceRequests.hpp"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace websim {

std::string import_request(const std::string& buildup_text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("type");
    w.String("ARCHICAD_RECEIVE_LAYERED_IMPORT");
    w.Key("data");
    w.String(buildup_text.data(), static_cast<rapidjson::SizeType>(buildup_text.size()));
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string count_request() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("type");
    w.String("QVX__REQUEST_KU_OBJECT_INFO");
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace websim
