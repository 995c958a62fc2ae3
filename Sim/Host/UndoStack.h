// Undoable steps. The project changes only inside a step; a step that changed
// something can be undone as a whole. Each kept step holds what it changed
// (see ProjectChanges), and like a real host's the history keeps only the
// last so many steps.
#ifndef HOSTSIM_UNDOSTACK_H
#define HOSTSIM_UNDOSTACK_H

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "model/Project.h"

namespace hostsim {

constexpr std::size_t defaultUndoLevels = 20;
// How many names of steps run the host remembers for tests to read back.
constexpr std::size_t keptStepNames = 10000;

class UndoStack {
public:
    explicit UndoStack(std::size_t levels = defaultUndoLevels) : maxSteps(levels) {}

    bool inStep() const { return depthOfNesting > 0; }

    // Runs body at once as one step named name. A step begun inside another
    // belongs to the outer one. What body changed stays as one step also when
    // it throws; the exception passes on to the caller.
    GSErrCode run(Project& project, const std::string& name, const std::function<GSErrCode()>& body);

    enum class UndoResult { Undone, NoStep, OlderStepsDropped, InStep };
    // Puts back the project as it was before the last kept step.
    UndoResult undo(Project& project);

    std::size_t depth() const { return steps.size(); }
    std::size_t levels() const { return maxSteps; }
    // Drops the oldest steps beyond levels (at least 1).
    void setLevels(std::size_t levels);

    // The kept steps that can be undone, oldest first.
    std::vector<std::string> names() const;
    // Every outermost step that ran, also one that changed nothing; oldest
    // first, the last keptStepNames of them.
    std::vector<std::string> ranNames() const { return {ran.begin(), ran.end()}; }

private:
    struct Step {
        std::string name;
        ProjectChanges changes;
    };

    void keep(Step step);

    std::deque<Step> steps;
    std::deque<std::string> ran;
    std::size_t maxSteps;
    bool dropped = false;
    int depthOfNesting = 0;
};

} // namespace hostsim

#endif
