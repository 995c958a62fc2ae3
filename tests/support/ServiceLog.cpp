/*
 * Turns the text of the simulated service's log into ServiceEvent records and picks events out of
 * them. serviceLogLines cuts the text into non-empty lines, parseServiceLog reads each line as one
 * JSON object with the helpers below, and eventsOf and textsFromAddOn filter the result while
 * keeping its order. A field that is missing or has the wrong JSON type is read as its default
 * instead of failing, so a test sees a partial record rather than an exception.
 */
#include "ServiceLog.h"

#include <rapidjson/document.h>

#include <sstream>

namespace testsupport {

namespace {

// Uses the explicit length, so a string holding a NUL byte is kept whole; the value must already
// be known to be a string.
std::string stringOf(const rapidjson::Value& value) {
    return std::string(value.GetString(), value.GetStringLength());
}

// Answers an empty string both when the member is missing and when it is not a string, so a
// present but empty value cannot be told apart here.
std::string stringMember(const rapidjson::Document& d, const char* name) {
    return d.HasMember(name) && d[name].IsString() ? stringOf(d[name]) : std::string();
}

// Answers -1 when the member is missing or is no int, including numbers outside int's range, which
// matches ServiceEvent's default.
int intMember(const rapidjson::Document& d, const char* name) {
    return d.HasMember(name) && d[name].IsInt() ? d[name].GetInt() : -1;
}

// Each entry must be a two-string array; any other entry, such as ["Host"] with one element, is
// skipped without error.
std::vector<std::pair<std::string, std::string>> headersOf(const rapidjson::Document& d) {
    std::vector<std::pair<std::string, std::string>> headers;
    if (!d.HasMember("headers") || !d["headers"].IsArray()) {
        return headers;
    }
    for (const auto& field : d["headers"].GetArray()) {
        if (field.IsArray() && field.Size() == 2 && field[0].IsString() && field[1].IsString()) {
            headers.emplace_back(stringOf(field[0]), stringOf(field[1]));
        }
    }
    return headers;
}

} // namespace

// Splits on '\n' only, so "a\n\nb\n" gives {"a", "b"}.
std::vector<std::string> serviceLogLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<ServiceEvent> parseServiceLog(const std::vector<std::string>& lines) {
    std::vector<ServiceEvent> events;
    for (const std::string& line : lines) {
        rapidjson::Document d;
        d.Parse(line.data(), line.size());
        // A line that is not valid JSON or not an object, such as a bare number, is skipped
        // without error.
        if (d.HasParseError() || !d.IsObject()) {
            continue;
        }
        ServiceEvent e;
        e.seq = d.HasMember("seq") && d["seq"].IsUint64() ? d["seq"].GetUint64() : 0;
        e.event = stringMember(d, "event");
        e.id = intMember(d, "id");
        e.text = stringMember(d, "text");
        e.method = stringMember(d, "method");
        e.target = stringMember(d, "target");
        e.headers = headersOf(d);
        // Kept apart from token, since stringMember answers an empty string both for an empty
        // token and for none.
        e.hasToken = d.HasMember("token") && d["token"].IsString();
        e.token = stringMember(d, "token");
        e.status = intMember(d, "status");
        e.reason = stringMember(d, "reason");
        events.push_back(std::move(e));
    }
    return events;
}

std::vector<ServiceEvent> eventsOf(const std::vector<ServiceEvent>& log, const std::string& event, int id) {
    std::vector<ServiceEvent> found;
    for (const ServiceEvent& e : log) {
        // An id of -1 matches every connection; matching events are copied into the answer.
        if (e.event == event && (id == -1 || e.id == id)) {
            found.push_back(e);
        }
    }
    return found;
}

std::vector<std::string> textsFromAddOn(const std::vector<ServiceEvent>& log, int id) {
    std::vector<std::string> texts;
    for (const ServiceEvent& e : eventsOf(log, "ws-in", id)) {
        // Only the exact text "ping" is left out; "ping " or "PING" are kept.
        if (e.text != "ping") {
            texts.push_back(e.text);
        }
    }
    return texts;
}

} // namespace testsupport
