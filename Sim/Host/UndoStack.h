// Undoable steps. The project changes only inside a step; a step that changed
// something can be undone as a whole, by putting back the copy of the project
// taken when it began.
#ifndef HOSTSIM_UNDOSTACK_H
#define HOSTSIM_UNDOSTACK_H

#include <functional>
#include <string>
#include <vector>

#include "model/Project.h"

namespace hostsim {

class UndoStack {
public:
    bool inStep() const { return depthOfNesting > 0; }

    // Runs body at once as one step named name. A step begun inside another
    // belongs to the outer one. What body changed stays as one step also when
    // it throws; the exception passes on to the caller.
    GSErrCode run(Project& project, const std::string& name, const std::function<GSErrCode()>& body);

    // Puts back the project as it was before the last step; false when there is none.
    bool undo(Project& project);

    std::size_t depth() const { return steps.size(); }
    // Oldest first.
    std::vector<std::string> names() const;

private:
    struct Step {
        std::string name;
        Project before;
    };

    std::vector<Step> steps;
    int depthOfNesting = 0;
};

} // namespace hostsim

#endif
