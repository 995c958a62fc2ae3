/*
 * Turns host-sim's JSON dump text into a ProjectDump with rapidjson, reading the composites under
 * "attributes", the top-level elements and the property groups. Every lookup goes through the
 * three small readers, which answer an empty string, zero or null when a member is absent or of
 * another kind, so a dump missing a part gives an empty list there rather than a failure. Only
 * text that does not parse, or whose top level is not an object, leaves read false.
 */
#include "ProjectDump.h"

#include <rapidjson/document.h>

namespace e2etest {

namespace {

using rapidjson::Value;

// Empty when the value is not an object, lacks the member or holds a non-string under it.
std::string text(const Value& object, const char* name) {
    return object.IsObject() && object.HasMember(name) && object[name].IsString() ? object[name].GetString()
                                                                                  : std::string();
}

// Zero stands both for a missing member and for one that is not an int, so an index of 0 and an
// absent index read the same.
int number(const Value& object, const char* name) {
    return object.IsObject() && object.HasMember(name) && object[name].IsInt() ? object[name].GetInt() : 0;
}

const Value* member(const Value& object, const char* name) {
    return object.IsObject() && object.HasMember(name) ? &object[name] : nullptr;
}

// Only property values held as strings are kept, keyed by their "name" member; a later entry with
// the same name overwrites an earlier one in the map.
DumpedElement elementOf(const Value& tree) {
    DumpedElement element;
    element.type = text(tree, "type");
    if (const Value* settings = member(tree, "settings")) {
        element.structure = text(*settings, "structure");
        element.composite = number(*settings, "composite");
    }
    const Value* properties = member(tree, "propertyValues");
    if (properties != nullptr && properties->IsObject()) {
        for (const auto& entry : properties->GetObject()) {
            const Value* value = member(entry.value, "value");
            if (value != nullptr && value->IsString()) {
                element.textProperties[text(entry.value, "name")] = value->GetString();
            }
        }
    }
    return element;
}

} // namespace

ProjectDump readDump(const std::string& dumpText) {
    ProjectDump dump;
    rapidjson::Document d;
    d.Parse(dumpText.data(), dumpText.size());
    // A parse error, or an array or scalar at the top, answers a dump with read false and every
    // list empty.
    if (d.HasParseError() || !d.IsObject()) {
        return dump;
    }
    dump.read = true;
    const Value* attributes = member(d, "attributes");
    const Value* composites = attributes != nullptr ? member(*attributes, "composites") : nullptr;
    if (composites != nullptr && composites->IsArray()) {
        for (const Value& tree : composites->GetArray()) {
            const Value* skins = member(tree, "skins");
            // A composite whose "skins" is missing or not an array counts zero skins.
            dump.composites.push_back({number(tree, "index"), text(tree, "name"),
                                       skins != nullptr && skins->IsArray() ? skins->Size() : 0u});
        }
    }
    const Value* elements = member(d, "elements");
    if (elements != nullptr && elements->IsArray()) {
        for (const Value& tree : elements->GetArray()) {
            dump.elements.push_back(elementOf(tree));
        }
    }
    const Value* groups = member(d, "propertyGroups");
    if (groups != nullptr && groups->IsArray()) {
        for (const Value& tree : groups->GetArray()) {
            dump.propertyGroups.push_back(text(tree, "name"));
        }
    }
    return dump;
}

} // namespace e2etest
