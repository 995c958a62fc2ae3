// Where the records of a list kept by position stand under a key (a name, a
// guid), so that a look-up does not walk a large project. The answer is the
// one a walk from the front gives: several records may share a key, and the
// first of them by position is found first.
//
// Records change in place through pointers the sets hand out, so a record
// about to change leaves the index and comes back under its key as it is by
// then at the next look-up. The project is read and changed on the main
// thread only, which is why the catching up may happen inside a const look-up.
#ifndef HOSTSIM_MODEL_LISTINDEX_H
#define HOSTSIM_MODEL_LISTINDEX_H

#include "ListChanges.h"

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace hostsim {

template <typename Record, typename Key, typename Less = std::less<Key>> class ListIndex {
public:
    using KeyOf = Key (*)(const Record&);

    explicit ListIndex(KeyOf keyOf) : keyOf(keyOf) {}

    // The record just appended to list.
    void appended(const std::vector<Record>& list) { add(list, list.size() - 1); }

    // Call before the record at position changes in place.
    void aboutToChange(const std::vector<Record>& list, std::size_t position) {
        if (stale.insert(position).second) {
            remove(list, position);
        }
    }

    // The first position, in list order, of a record with that key that accept takes; npos when none.
    template <typename Accept>
    std::size_t first(const std::vector<Record>& list, const Key& key, Accept accept) const {
        catchUp(list);
        const auto found = positions.find(key);
        if (found != positions.end()) {
            for (const std::size_t position : found->second) {
                if (accept(list[position])) {
                    return position;
                }
            }
        }
        return npos;
    }
    std::size_t first(const std::vector<Record>& list, const Key& key) const {
        return first(list, key, [](const Record&) { return true; });
    }

    // Around rolling back list: changed are the positions whose records are put back, the records
    // from sizeAtStart on are dropped.
    void beforeRollBack(const std::vector<Record>& list, const std::vector<std::size_t>& changed,
                        std::size_t sizeAtStart) {
        catchUp(list);
        for (const std::size_t position : changed) {
            remove(list, position);
        }
        for (std::size_t position = sizeAtStart; position < list.size(); ++position) {
            remove(list, position);
        }
    }
    void afterRollBack(const std::vector<Record>& list, const std::vector<std::size_t>& changed) {
        for (const std::size_t position : changed) {
            add(list, position);
        }
    }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    void add(const std::vector<Record>& list, std::size_t position) const {
        positions[keyOf(list[position])].insert(position);
    }

    void remove(const std::vector<Record>& list, std::size_t position) const {
        const auto found = positions.find(keyOf(list[position]));
        if (found == positions.end()) {
            return;
        }
        found->second.erase(position);
        if (found->second.empty()) {
            positions.erase(found);
        }
    }

    void catchUp(const std::vector<Record>& list) const {
        for (const std::size_t position : stale) {
            if (position < list.size()) {
                add(list, position);
            }
        }
        stale.clear();
    }

    KeyOf keyOf;
    mutable std::map<Key, std::set<std::size_t>, Less> positions;
    // Positions whose records may have changed since they left the index.
    mutable std::set<std::size_t> stale;
};

// Undoes a step's changes to one list, keeping each of its indices in step with it.
template <typename Record, typename... Indices>
void rollBackIndexed(std::vector<Record>& list, ListChanges<Record>& changes, Indices&... indices) {
    const std::vector<std::size_t> changed = changes.changedPositions();
    (indices.beforeRollBack(list, changed, changes.sizeAtStart()), ...);
    changes.rollBack(list);
    (indices.afterRollBack(list, changed), ...);
}

} // namespace hostsim

#endif
