/*
 * Looks up a layer kind in a fixed table by linear search and gives back the international or
 * German look from the first row whose name matches exactly.
 */
#include "LayerKinds.h"

namespace {

struct layerKindRow {
    const char* kind;
    layerKindLook international;
    layerKindLook german;
};

// In each row the looks follow the field order: cut fill, cut fill pen, background pen, cut
// surface.
const layerKindRow layerKinds[] = {
    {"Substrate", {4, 1, 102, 99}, {4, 1, 94, 54}},    {"Thermal", {5, 1, 117, 101}, {5, 1, 145, 156}},
    {"Finish", {8, 1, 0, 60}, {8, 1, 0, 160}},         {"Membrane Layer", {22, 1, 0, 3}, {22, 1, 0, 10}},
    {"Structure", {17, 82, 0, 108}, {74, 94, 0, 174}},
};

} // namespace

layerKindLook lookOfLayerKind(const std::string& kind, bool german) {
    for (const layerKindRow& row : layerKinds) {
        if (kind == row.kind) {
            return german ? row.german : row.international;
        }
    }
    return layerKindLook{0, 0, 0, 0};
}
