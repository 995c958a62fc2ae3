#include "BuildupText.h"

#include "CLocaleFloat.h"
#include "Explode.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

namespace {

struct constructionRow {
    const char* name;
    const char* elementKind;
};

// Searched in this order; the last one that occurs in the marker line wins.
const constructionRow constructionTable[] = {
    {"Innenwand", "wall"},
    {"Gr\xC3\xBCndungsplatte", "floor"},
    {"Steildach", "roof"},
    {"Oberste Geschossdecke Holz", "floor"},
    {"Au\xC3\x9F"
     "enwand",
     "wall"},
    {"Oberste Geschossdecke Massiv", "floor"},
    {"Decken", "floor"},
};

struct lineSpan {
    const char* begin;
    const char* end;
};

bool contains(const lineSpan& line, const char* needle) {
    const char* needleEnd = needle + std::strlen(needle);
    return std::search(line.begin, line.end, needle, needleEnd) != line.end;
}

void readMarkerLine(const lineSpan& line, buildupContent& content) {
    for (const constructionRow& row : constructionTable) {
        if (contains(line, row.name)) {
            content.constructionName = row.name;
            content.elementKind = row.elementKind;
        }
    }
    content.markerAccepted = true;
}

// An empty, unreadable or zero thickness still has to give the host a layer it can draw.
float layerThickness(const char* begin, const char* end) {
    const float value = kuImport::readFloatCLocale(begin, end);
    return value == 0.0f ? 0.001f : value;
}

std::size_t fieldCountUpTo(const lineSpan& line, std::size_t limit) {
    std::size_t seen = 0;
    kuImport::forEachField(line.begin, line.end, '\t',
                           [&seen, limit](const char*, const char*) { return ++seen < limit; });
    return seen;
}

// A long text (thousands of layers) would otherwise spend much of its time regrowing the vectors.
void reserveBody(const char* begin, const char* end, buildupContent& content) {
    std::size_t layers = 0;
    std::size_t properties = 0;
    kuImport::forEachField(begin, end, '\n', [&layers, &properties](const char* b, const char* e) {
        const std::size_t fields = fieldCountUpTo(lineSpan{b, e}, 3);
        layers += fields == 3 ? 1 : 0;
        properties += fields == 2 ? 1 : 0;
        return true;
    });
    content.layers.reserve(layers);
    content.properties.reserve(properties);
}

void readFieldLine(const lineSpan& line, buildupContent& content) {
    lineSpan fields[4] = {};
    std::size_t count = 0;
    kuImport::forEachField(line.begin, line.end, '\t', [&fields, &count](const char* b, const char* e) {
        fields[count++] = lineSpan{b, e};
        return count < 4;
    });
    if (count >= 3) {
        // Three fields carry no description; the empty one is what the format would give.
        const lineSpan description = count == 4 ? fields[3] : lineSpan{fields[2].end, fields[2].end};
        content.layers.push_back(buildingMaterial{
            std::string(fields[0].begin, fields[0].end), layerThickness(fields[2].begin, fields[2].end),
            std::string(description.begin, description.end), std::string(fields[1].begin, fields[1].end)});
    } else if (count == 2) {
        content.properties.push_back(compositeProperties{std::string(fields[0].begin, fields[0].end),
                                                         std::string(fields[1].begin, fields[1].end)});
    }
}

// Lines are cut like fields, at the line feed; the line feed belongs to no line and a final one
// starts no further line. Answers false when the text is not a buildup text.
bool readLine(const lineSpan& line, std::size_t number, const char* textEnd, buildupContent& content) {
    switch (number) {
    case 1:
        if (!contains(line, "*cDWB*")) {
            return false;
        }
        readMarkerLine(line, content);
        return true;
    case 2:
        return contains(line, "/*start");
    case 3:
        content.compositeName.assign(line.begin, line.end);
        if (line.end != textEnd) {
            reserveBody(line.end + 1, textEnd, content);
        }
        return true;
    default:
        readFieldLine(line, content);
        return true;
    }
}

} // namespace

buildupContent readBuildupText(const std::string& text) {
    buildupContent content;
    if (text.empty()) {
        return content;
    }
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    std::size_t number = 0;
    bool supported = true;
    kuImport::forEachField(begin, end, '\n', [&](const char* b, const char* e) {
        supported = readLine(lineSpan{b, e}, ++number, end, content);
        return supported;
    });
    content.status = supported ? buildupStatus::wellFormed : buildupStatus::unsupported;
    return content;
}
