/*
 * Turns each event the service sees into one compact JSON line with a sequence number and an event
 * kind. Each event method builds its own buffer and writer, calls begin, writes its fields and
 * passes finish's text to add. add appends the line to the in-memory log and writes it to the
 * record file when one is open. Once the log would pass max_log_size, one log-full line ends it
 * and later events are dropped.
 */
#include "Recorder.hpp"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <stdexcept>

namespace websim {

namespace {

// A test run records kilobytes; the cap only keeps a runaway client from filling the memory.
constexpr std::size_t max_log_size = std::size_t{64} * 1024 * 1024;

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void put(Writer& w, const char* key, const std::string& value) {
    w.Key(key);
    // The explicit length keeps texts with embedded zero bytes whole.
    w.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void put_or_null(Writer& w, const char* key, const std::string* value) {
    w.Key(key);
    if (value) {
        w.String(value->data(), static_cast<rapidjson::SizeType>(value->size()));
    } else {
        // An absent token is written as JSON null, so the line tells a missing header apart from
        // an empty one.
        w.Null();
    }
}

// Writes the opening of an event: its sequence number and kind.
void begin(Writer& w, std::size_t seq, const char* event) {
    w.StartObject();
    w.Key("seq");
    w.Uint64(seq);
    w.Key("event");
    w.String(event);
}

std::string finish(Writer& w, rapidjson::StringBuffer& buffer) {
    w.EndObject();
    // GetSize gives the byte count of the finished object, so the string holds exactly the object,
    // with no newline; add appends that.
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace

Recorder::Recorder(const std::string& record_file) {
    // An empty name means no record file: file_ stays closed and only the in-memory log is kept.
    // An existing file is truncated.
    if (!record_file.empty()) {
        file_.open(record_file, std::ios::out | std::ios::trunc | std::ios::binary);
        if (!file_) {
            throw std::runtime_error("cannot open the record file " + record_file);
        }
    }
}

void Recorder::http(const std::string& method, const std::string& target, const std::string* token) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    begin(w, next_seq_, "http");
    put(w, "method", method);
    put(w, "target", target);
    put_or_null(w, "token", token);
    add(finish(w, buffer));
}

void Recorder::ws_open(int id, const std::string& target, const Fields& headers, const std::string* token) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    begin(w, next_seq_, "ws-open");
    w.Key("id");
    w.Int(id);
    put(w, "target", target);
    w.Key("headers");
    w.StartArray();
    for (const auto& field : headers) {
        w.StartArray();
        w.String(field.first.data(), static_cast<rapidjson::SizeType>(field.first.size()));
        w.String(field.second.data(), static_cast<rapidjson::SizeType>(field.second.size()));
        w.EndArray();
    }
    w.EndArray();
    put_or_null(w, "token", token);
    add(finish(w, buffer));
}

void Recorder::ws_text(int id, const char* direction, const std::string& text) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    begin(w, next_seq_, direction);
    w.Key("id");
    w.Int(id);
    put(w, "text", text);
    add(finish(w, buffer));
}

void Recorder::ws_close_sent(int id, int status) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    begin(w, next_seq_, "ws-close-sent");
    w.Key("id");
    w.Int(id);
    w.Key("status");
    // Status -1, for example, is written as "status":null.
    if (status < 0) {
        w.Null();
    } else {
        w.Int(status);
    }
    add(finish(w, buffer));
}

void Recorder::ws_drop(int id) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    begin(w, next_seq_, "ws-drop");
    w.Key("id");
    w.Int(id);
    add(finish(w, buffer));
}

void Recorder::ws_end(int id, const std::string& why, int status, const std::string& reason) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    begin(w, next_seq_, "ws-end");
    w.Key("id");
    w.Int(id);
    put(w, "why", why);
    w.Key("status");
    w.Int(status);
    put(w, "reason", reason);
    add(finish(w, buffer));
}

void Recorder::control(const std::string& method, const std::string& target, int result) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    begin(w, next_seq_, "control");
    put(w, "method", method);
    put(w, "target", target);
    w.Key("result");
    w.Int(result);
    add(finish(w, buffer));
}

std::string Recorder::lines() const {
    return lines_;
}

void Recorder::add(std::string line) {
    if (full_) {
        return;
    }
    // The number is advanced here, after begin has already written the current one, so kept events
    // are numbered 1, 2, 3 and so on without gaps; nothing counts once full_ is set.
    ++next_seq_;
    if (lines_.size() + line.size() > max_log_size) {
        full_ = true;
        // The line that would cross the cap is replaced, not written: the marker carries no seq
        // and is the last line either log gets.
        line = R"({"event":"log-full"})";
    }
    line += '\n';
    lines_ += line;
    if (file_.is_open()) {
        // Flushed after every line, so the file holds each event as soon as it is recorded.
        file_ << line << std::flush;
    }
}

} // namespace websim
