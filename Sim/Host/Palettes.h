// The dialog manager's palettes. A palette lives from its creation until it
// is closed or destroyed; its callback gets the dialog manager's messages.
#ifndef HOSTSIM_PALETTES_H
#define HOSTSIM_PALETTES_H

#include <string>
#include <vector>

#include "DG.h"

namespace hostsim {

struct Palette {
    short id = 0;
    short resID = 0;
    std::string title;
    std::vector<std::string> items; // item n is items[n - 1]
    DGDialCallBack callback = nullptr;
    DGUserData userData = 0;
    GS::Guid guid;
    bool shown = false;
};

class Palettes {
public:
    // Answers the new palette's identifier (never 0).
    short create(Palette palette);
    Palette* find(short id);
    // The palette opened last among those still open; null when none is.
    Palette* latest();
    // False when no palette has that identifier.
    bool remove(short id);
    const std::vector<Palette>& all() const { return open; }
    // Forgets every palette without a message, as when their add-on is unloaded.
    void clear() { open.clear(); }

private:
    std::vector<Palette> open;
    short lastID = 0;
};

} // namespace hostsim

#endif
