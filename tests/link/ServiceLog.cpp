/*
 * Turns the simulated service's log lines, one JSON object each, into ServiceEvent records, then
 * picks events out of them by kind and connection. parseServiceLog copies a field only when it has
 * the expected JSON type, so a missing or mistyped field keeps the struct's default. eventsOf and
 * textsFromAddOn then select from the parsed vector and keep log order.
 */
#include "ServiceLog.h"

#include <rapidjson/document.h>

namespace linktest {

namespace {

std::string stringOf(const rapidjson::Value& value) {
    // Uses the stored length, so a string with an embedded NUL is kept whole instead of cut at its
    // first zero byte.
    return std::string(value.GetString(), value.GetStringLength());
}

} // namespace

std::vector<ServiceEvent> parseServiceLog(const std::vector<std::string>& lines) {
    std::vector<ServiceEvent> events;
    for (const std::string& line : lines) {
        rapidjson::Document d;
        d.Parse(line.data(), line.size());
        // A malformed line, or one holding an array or scalar, is dropped, so the result can be
        // shorter than the input.
        if (d.HasParseError() || !d.IsObject()) {
            continue;
        }
        ServiceEvent e;
        if (d.HasMember("seq") && d["seq"].IsUint64()) {
            e.seq = d["seq"].GetUint64();
        }
        if (d.HasMember("event") && d["event"].IsString()) {
            e.event = stringOf(d["event"]);
        }
        if (d.HasMember("id") && d["id"].IsInt()) {
            e.id = d["id"].GetInt();
        }
        if (d.HasMember("text") && d["text"].IsString()) {
            e.text = stringOf(d["text"]);
        }
        if (d.HasMember("target") && d["target"].IsString()) {
            e.target = stringOf(d["target"]);
        }
        if (d.HasMember("token") && d["token"].IsString()) {
            // hasToken tells an absent token from an empty one, since token alone would be empty
            // in both cases.
            e.hasToken = true;
            e.token = stringOf(d["token"]);
        }
        if (d.HasMember("status") && d["status"].IsInt()) {
            e.status = d["status"].GetInt();
        }
        if (d.HasMember("headers") && d["headers"].IsArray()) {
            for (const auto& field : d["headers"].GetArray()) {
                // Each header must be a pair of two strings; any other entry is skipped while the
                // rest of the array is still read.
                if (field.IsArray() && field.Size() == 2 && field[0].IsString() && field[1].IsString()) {
                    e.headers.emplace_back(stringOf(field[0]), stringOf(field[1]));
                }
            }
        }
        events.push_back(std::move(e));
    }
    return events;
}

std::vector<ServiceEvent> eventsOf(const std::vector<ServiceEvent>& log, const std::string& event, int id) {
    std::vector<ServiceEvent> found;
    for (const ServiceEvent& e : log) {
        // An id of -1 matches every connection; any other id also leaves out events whose id field
        // was absent, since those keep -1.
        if (e.event == event && (id == -1 || e.id == id)) {
            found.push_back(e);
        }
    }
    return found;
}

std::vector<std::string> textsFromAddOn(const std::vector<ServiceEvent>& log, int id) {
    std::vector<std::string> texts;
    for (const ServiceEvent& e : eventsOf(log, "ws-in", id)) {
        if (e.text != "ping") {
            texts.push_back(e.text);
        }
    }
    return texts;
}

} // namespace linktest
