// The open project: everything an add-on can read or change through the API.
// Each set records what changes while a step is open (beginChanges to
// endChanges), so that the undo stack keeps per step what it touched.
#ifndef HOSTSIM_MODEL_PROJECT_H
#define HOSTSIM_MODEL_PROJECT_H

#include <cstdint>

#include "Attributes.h"
#include "Categories.h"
#include "Classifications.h"
#include "Elements.h"
#include "Properties.h"

namespace hostsim {

// What one step changed in the project.
struct ProjectChanges {
    AttributeSet::Changes attributes;
    ElementSet::Changes elements;
    PropertySet::Changes properties;
    ClassificationSet::Changes classifications;
    CategorySet::Changes categories = 0;
    std::uint64_t revisionBefore = 0;
};

struct Project {
    AttributeSet attributes;
    ElementSet elements;
    PropertySet properties;
    ClassificationSet classifications;
    CategorySet categories;

    // Goes up with every change; a step that leaves it alone changed nothing.
    std::uint64_t revision = 0;
    void touch() { ++revision; }

    void beginChanges();
    ProjectChanges endChanges();
    // Puts the project back as it was before those changes, its revision included.
    void rollBack(ProjectChanges changes);

private:
    std::uint64_t revisionAtBegin = 0;
};

} // namespace hostsim

#endif
