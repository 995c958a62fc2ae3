// Feeds arbitrary bytes to readBuildupText and checks its answer against a plain re-reading of
// the same text built from explode and std::string, so that a wrong field or a lost line shows
// up as well as a crash.
#include "BuildupText.h"
#include "Explode.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

// Aborts the process on a failed check, so that the fuzzer keeps the input that caused it; the
// message names the part of the answer that disagreed.
void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "buildup reader: %s\n", what);
        std::abort();
    }
}

// Reads a thickness field as the C locale does, whatever locale the process has, and turns a zero
// result into 0.001: "0.365" gives 0.365f, while "0" or "abc" both give 0.001f.
float referenceThickness(const std::string& field) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const float value = strtof_l(field.c_str(), nullptr, c);
    return value == 0.0f ? 0.001f : value;
}

// NaN never equals itself, so a "nan" thickness would fail a plain comparison; two NaNs count as
// the same here.
bool sameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// Whatever the input, empty included, the reader's name and kind must be one of these seven pairs;
// a name with another row's kind fails.
bool knownConstruction(const buildupContent& content) {
    static const char* const rows[][2] = {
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
    for (const auto& row : rows) {
        if (content.constructionName == row[0] && content.elementKind == row[1]) {
            return true;
        }
    }
    return false;
}

void checkBody(const std::vector<std::string>& lines, const buildupContent& content) {
    require(content.compositeName == (lines.size() >= 3 ? lines[2] : std::string()), "composite name");
    std::size_t layer = 0;
    std::size_t property = 0;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const std::vector<std::string> fields = explode(lines[i], '\t');
        if (fields.size() >= 3) {
            require(layer < content.layers.size(), "missing layer");
            const buildingMaterial& m = content.layers[layer++];
            require(m.name == fields[0] && m.kind == fields[1], "layer name or kind");
            require(m.description == (fields.size() >= 4 ? fields[3] : std::string()), "layer description");
            require(sameFloat(m.thickness, referenceThickness(fields[2])), "layer thickness");
        } else if (fields.size() == 2) {
            require(property < content.properties.size(), "missing property");
            const compositeProperties& p = content.properties[property++];
            require(p.key == fields[0] && p.value == fields[1], "property key or value");
        }
    }
    // Catches records that the reader made beyond those the re-reading found.
    require(layer == content.layers.size() && property == content.properties.size(), "extra records");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const buildupContent content = readBuildupText(text);
    require(knownConstruction(content), "construction name and element kind");
    // An empty text must give the empty status with no marker accepted.
    if (text.empty()) {
        require(content.status == buildupStatus::empty && !content.markerAccepted, "empty text");
        return 0;
    }
    // Lines follow the same cutting rule as fields, with the line feed as delimiter.
    const std::vector<std::string> lines = explode(text, '\n');
    const bool marker = lines[0].find("*cDWB*") != std::string::npos;
    // A one-line text has no second line to check, so it counts as started; "*cDWB*" alone must be
    // well-formed with no records.
    const bool start = lines.size() < 2 || lines[1].find("/*start") != std::string::npos;
    require(content.markerAccepted == marker, "marker accepted");
    // Without the marker on the first line or the start mark on the second, the status must be
    // unsupported, and no name, layer or property may be kept.
    if (!marker || !start) {
        require(content.status == buildupStatus::unsupported, "unsupported status");
        require(content.layers.empty() && content.properties.empty() && content.compositeName.empty(),
                "unsupported text kept records");
        return 0;
    }
    require(content.status == buildupStatus::wellFormed, "well-formed status");
    checkBody(lines, content);
    return 0;
}
