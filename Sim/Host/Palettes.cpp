#include "Palettes.h"

#include <algorithm>

namespace hostsim {

short Palettes::create(Palette palette) {
    // Identifiers are not reused while the host runs, so a stale one never
    // names a new palette.
    lastID = static_cast<short>(lastID == 32767 ? 1 : lastID + 1);
    palette.id = lastID;
    open.push_back(std::move(palette));
    return lastID;
}

Palette* Palettes::find(short id) {
    const auto it = std::find_if(open.begin(), open.end(), [id](const Palette& p) { return p.id == id; });
    return it == open.end() ? nullptr : &*it;
}

Palette* Palettes::latest() {
    return open.empty() ? nullptr : &open.back();
}

bool Palettes::remove(short id) {
    const auto it = std::find_if(open.begin(), open.end(), [id](const Palette& p) { return p.id == id; });
    if (it == open.end()) {
        return false;
    }
    open.erase(it);
    return true;
}

} // namespace hostsim
