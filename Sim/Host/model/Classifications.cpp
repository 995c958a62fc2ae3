/*
 * Keeps classification systems and items in growing lists, along with a table of each element
 * type's default item. A step is recorded as both list lengths, plus a copy of the whole table
 * from before the step once a default changes.
 */
#include "Classifications.h"

#include <algorithm>

#include "GuidOrder.h"

namespace hostsim {

const ClassificationItem* ClassificationSet::findItem(const API_Guid& guid) const {
    if (isNull(guid)) {
        return nullptr;
    }
    for (const ClassificationItem& item : items) {
        if (item.guid == guid) {
            return &item;
        }
    }
    return nullptr;
}

const ClassificationItem* ClassificationSet::defaultItem(API_ElemTypeID type) const {
    const auto it = defaults.find(type);
    return it == defaults.end() ? nullptr : findItem(it->second);
}

void ClassificationSet::setDefaultItem(API_ElemTypeID type, const API_Guid& item) {
    // The table is copied only on the step's first default change, so the copy is the state at the
    // step's start.
    if (open && !open->defaults) {
        open->defaults = defaults;
    }
    defaults[type] = item;
}

ClassificationSet::Changes ClassificationSet::endChanges() {
    Changes changes = open ? std::move(*open) : Changes{systems.size(), items.size(), std::nullopt};
    open.reset();
    return changes;
}

void ClassificationSet::rollBack(Changes changes) {
    systems.resize(std::min(systems.size(), changes.systems));
    items.resize(std::min(items.size(), changes.items));
    if (changes.defaults) {
        defaults = std::move(*changes.defaults);
    }
}

} // namespace hostsim
