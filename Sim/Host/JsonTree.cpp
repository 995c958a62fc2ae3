/*
 * Holds a JSON value as a tagged tree, serialised through one recursive write that switches on the
 * kind. Objects use a std::map, so members come out in key order. pretty drives rapidjson's
 * PrettyWriter over that write. Before it reaches the writer, every text and key passes validUTF8,
 * which replaces each byte that does not start a well-formed sequence.
 */
#include "JsonTree.h"

#include <cmath>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace hostsim {
namespace {

// Length of the valid UTF-8 sequence at text[i], 0 when there is none.
std::size_t sequenceLength(const std::string& text, std::size_t i) {
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second-byte bounds reject overlong forms (E0, F0), surrogates (ED) and code points
        // above U+10FFFF (F4). C0, C1 and F5 and above fall through to 0.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length check comes first, so bytes past the end are never read.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// Texts from an add-on may hold any bytes: what is not UTF-8 shows as U+FFFD,
// so that the dump is always valid JSON.
std::string validUTF8(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) {
            result += "\xEF\xBF\xBD";
            // Advancing one byte means each bad byte yields its own replacement. A truncated E2 82
            // at the end gives two.
            ++i;
        } else {
            result.append(text, i, length);
            i += length;
        }
    }
    return result;
}

} // namespace

JsonTree& JsonTree::operator[](const std::string& key) {
    // Any earlier kind is replaced. For a new key the map inserts a default, Null member.
    kind = Kind::Object;
    return members[key];
}

void JsonTree::push(JsonTree value) {
    kind = Kind::Array;
    elements.push_back(std::move(value));
}

template <typename Writer> void JsonTree::write(Writer& writer) const {
    switch (kind) {
    case Kind::Null:
        writer.Null();
        break;
    case Kind::Bool:
        writer.Bool(boolean);
        break;
    case Kind::Integer:
        // All three integer constructors fit into int64, so one writer call covers them.
        writer.Int64(integer);
        break;
    case Kind::Real:
        // JSON has no NaN or infinity; such a value shows as null.
        if (std::isfinite(real)) {
            writer.Double(real);
        } else {
            writer.Null();
        }
        break;
    case Kind::Text: {
        const std::string valid = validUTF8(text);
        writer.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
        break;
    }
    case Kind::Array:
        writer.StartArray();
        for (const JsonTree& element : elements) {
            element.write(writer);
        }
        writer.EndArray();
        break;
    case Kind::Object:
        writer.StartObject();
        for (const auto& member : members) {
            const std::string key = validUTF8(member.first);
            writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
            member.second.write(writer);
        }
        writer.EndObject();
        break;
    }
}

std::string JsonTree::pretty() const {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    write(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace hostsim
