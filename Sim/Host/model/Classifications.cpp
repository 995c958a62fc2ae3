#include "Classifications.h"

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

} // namespace hostsim
