/*
 * Keeps attributes in per-type vectors, where index i sits at position i-1, and keeps a per-type
 * name index in step with each list. Between beginChanges and endChanges, change and add tell the
 * open ListChanges of that type before they alter its list, so rollBack can restore the lists and
 * name indices afterwards.
 */
#include "Attributes.h"

namespace hostsim {
namespace {

std::string nameOf(const StoredAttribute& attribute) {
    return attribute.name;
}

} // namespace

// Index 0, a negative index, or one past the list answers null; with three attributes, index 3 is
// position 2.
const StoredAttribute* AttributeSet::find(API_AttrTypeID type, API_AttributeIndex index) const {
    const auto it = byType.find(type);
    if (it == byType.end() || index < 1 || static_cast<std::size_t>(index) > it->second.size()) {
        return nullptr;
    }
    return &it->second[static_cast<std::size_t>(index) - 1];
}

StoredAttribute* AttributeSet::change(API_AttrTypeID type, API_AttributeIndex index) {
    // The const find guards the lookup, so that byType[type] below never inserts an empty list.
    if (static_cast<const AttributeSet&>(*this).find(type, index) == nullptr) {
        return nullptr;
    }
    std::vector<StoredAttribute>& list = byType[type];
    const std::size_t position = static_cast<std::size_t>(index) - 1;
    // The change is recorded before the caller writes through the pointer, so a rollback still has
    // the old value.
    if (ListChanges<StoredAttribute>* changes = changesOf(type)) {
        changes->aboutToChange(list, position);
    }
    namesOf(type).aboutToChange(list, position);
    return &list[position];
}

const StoredAttribute* AttributeSet::findByName(API_AttrTypeID type, const std::string& name) const {
    const auto index = names.find(type);
    if (index == names.end()) {
        return nullptr;
    }
    const std::vector<StoredAttribute>& list = ofType(type);
    const std::size_t position = index->second.first(list, name);
    return position == NameIndex::npos ? nullptr : &list[position];
}

Int32 AttributeSet::count(API_AttrTypeID type) const {
    return static_cast<Int32>(ofType(type).size());
}

StoredAttribute& AttributeSet::add(StoredAttribute attribute) {
    // Called only for its effect: it records the list's length before the push.
    changesOf(attribute.type);
    std::vector<StoredAttribute>& list = byType[attribute.type];
    // The new index is one past the current count; for example, two stored attributes give index
    // 3.
    attribute.index = static_cast<API_AttributeIndex>(list.size() + 1);
    list.push_back(std::move(attribute));
    namesOf(list.back().type).appended(list);
    return list.back();
}

const std::vector<StoredAttribute>& AttributeSet::ofType(API_AttrTypeID type) const {
    static const std::vector<StoredAttribute> none;
    const auto it = byType.find(type);
    return it == byType.end() ? none : it->second;
}

ListChanges<StoredAttribute>* AttributeSet::changesOf(API_AttrTypeID type) {
    if (!open) {
        return nullptr;
    }
    // The first change of a type in the step says how long its list was.
    return &open->try_emplace(type, ofType(type).size()).first->second;
}

AttributeSet::NameIndex& AttributeSet::namesOf(API_AttrTypeID type) {
    return names.try_emplace(type, nameOf).first->second;
}

AttributeSet::Changes AttributeSet::endChanges() {
    Changes changes = open ? std::move(*open) : Changes();
    open.reset();
    return changes;
}

void AttributeSet::rollBack(Changes changes) {
    for (auto& typeChanges : changes) {
        const auto list = byType.find(typeChanges.first);
        if (list == byType.end()) {
            continue;
        }
        rollBackIndexed(list->second, typeChanges.second, namesOf(typeChanges.first));
        // A type appears with its first attribute; without any it was not there.
        if (list->second.empty()) {
            byType.erase(list);
            names.erase(typeChanges.first);
        }
    }
}

} // namespace hostsim
