// What one undoable step changed in a list of records kept by position: how
// long the list was when the step began and the first before-image of each
// older record the step changed. Rolling back drops what the step added and
// puts the images back, so a step costs what it touched, not the project.
#ifndef HOSTSIM_MODEL_LISTCHANGES_H
#define HOSTSIM_MODEL_LISTCHANGES_H

#include <cstddef>
#include <iterator>
#include <map>
#include <vector>

namespace hostsim {

template <typename Record> class ListChanges {
public:
    explicit ListChanges(std::size_t sizeBefore = 0) : sizeBefore(sizeBefore) {}

    // Call before the record at position changes. A record that the step
    // added needs no image: rolling back drops it.
    void aboutToChange(const std::vector<Record>& list, std::size_t position) {
        if (position < sizeBefore) {
            images.try_emplace(position, list[position]);
        }
    }

    // Answers the list as it was when the step began.
    void rollBack(std::vector<Record>& list) {
        if (list.size() > sizeBefore) {
            list.erase(std::next(list.begin(), static_cast<std::ptrdiff_t>(sizeBefore)), list.end());
        }
        for (auto& image : images) {
            list[image.first] = std::move(image.second);
        }
        images.clear();
    }

    std::size_t sizeAtStart() const { return sizeBefore; }

    // The positions whose records rolling back puts back, ascending.
    std::vector<std::size_t> changedPositions() const {
        std::vector<std::size_t> positions;
        positions.reserve(images.size());
        for (const auto& image : images) {
            positions.push_back(image.first);
        }
        return positions;
    }

private:
    std::size_t sizeBefore;
    std::map<std::size_t, Record> images;
};

} // namespace hostsim

#endif
