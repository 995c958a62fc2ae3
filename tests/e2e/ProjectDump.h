// What a test reads of host-sim's dump: the composites, the elements with their properties, the
// property groups.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace e2etest {

struct DumpedComposite {
    int index = 0;
    std::string name;
    std::size_t skins = 0;
};

struct DumpedElement {
    std::string type;      // "wall", "slab", "roof"
    std::string structure; // "composite", "basic", "profile"
    int composite = 0;
    std::map<std::string, std::string> textProperties; // definition name to text value
};

struct ProjectDump {
    bool read = false; // the text was a dump
    std::vector<DumpedComposite> composites;
    std::vector<DumpedElement> elements;
    std::vector<std::string> propertyGroups;
};

ProjectDump readDump(const std::string& text);

} // namespace e2etest
