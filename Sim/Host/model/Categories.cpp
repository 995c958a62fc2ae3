/*
 * Keeps the project's categories in a list that only grows and finds them by guid. A step is
 * recorded as the count at its start, and rolling back cuts the list to that count.
 */
#include "Categories.h"

#include "GuidOrder.h"

namespace hostsim {

const Category* CategorySet::find(const API_Guid& guid) const {
    if (isNull(guid)) {
        return nullptr;
    }
    for (const Category& category : categories) {
        if (category.guid == guid) {
            return &category;
        }
    }
    return nullptr;
}

const CategoryValue* CategorySet::findValue(const Category& category, const API_Guid& value) const {
    for (const CategoryValue& candidate : category.values) {
        if (candidate.guid == value) {
            return &candidate;
        }
    }
    return nullptr;
}

CategorySet::Changes CategorySet::endChanges() {
    // With no step open the answer is the current count, so rolling it back drops nothing.
    const Changes changes = open.value_or(categories.size());
    open.reset();
    return changes;
}

void CategorySet::rollBack(Changes changes) {
    if (categories.size() > changes) {
        categories.resize(changes);
    }
}

} // namespace hostsim
