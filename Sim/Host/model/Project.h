// The open project: everything an add-on can read or change through the API.
// A plain value, so that the undo stack can keep a copy of it per step.
#ifndef HOSTSIM_MODEL_PROJECT_H
#define HOSTSIM_MODEL_PROJECT_H

#include <cstdint>

#include "Attributes.h"
#include "Categories.h"
#include "Classifications.h"
#include "Elements.h"
#include "Properties.h"

namespace hostsim {

struct Project {
    AttributeSet attributes;
    ElementSet elements;
    PropertySet properties;
    ClassificationSet classifications;
    CategorySet categories;

    // Goes up with every change; a step that leaves it alone changed nothing.
    std::uint64_t revision = 0;
    void touch() { ++revision; }
};

} // namespace hostsim

#endif
