/*
 * Opens, closes and rolls back one step across all five sets at once. The revision at the step's
 * start is saved so that rolling back restores it too.
 */
#include "Project.h"

#include <utility>

namespace hostsim {

void Project::beginChanges() {
    attributes.beginChanges();
    elements.beginChanges();
    properties.beginChanges();
    classifications.beginChanges();
    categories.beginChanges();
    revisionAtBegin = revision;
}

// Every set ends its own record here, and the revision saved by beginChanges travels with them.
ProjectChanges Project::endChanges() {
    return ProjectChanges{attributes.endChanges(),      elements.endChanges(),   properties.endChanges(),
                          classifications.endChanges(), categories.endChanges(), revisionAtBegin};
}

void Project::rollBack(ProjectChanges changes) {
    attributes.rollBack(std::move(changes.attributes));
    elements.rollBack(std::move(changes.elements));
    properties.rollBack(std::move(changes.properties));
    classifications.rollBack(std::move(changes.classifications));
    categories.rollBack(changes.categories);
    revision = changes.revisionBefore;
}

} // namespace hostsim
