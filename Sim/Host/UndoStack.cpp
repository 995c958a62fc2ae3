/*
 * Runs bodies as undoable steps. The outermost run notes the step name, opens change tracking, and
 * uses a StepScope to close it when the body returns or throws, keeping the changes only if the
 * revision moved. A nested run only raises the depth, so its changes join the outer step. Kept
 * steps are trimmed oldest first, and undo rolls back the newest one.
 */
#include "UndoStack.h"

#include <algorithm>

namespace hostsim {
namespace {

// Closes the outermost step on every way out of it, the exceptional one included.
class StepScope {
public:
    StepScope(int& nesting, std::function<void()> onClose) : nesting(nesting), onClose(std::move(onClose)) {
        ++nesting;
    }
    ~StepScope() {
        // Only the scope that brings the depth back to zero runs onClose; nested scopes pass
        // nullptr.
        if (--nesting == 0 && onClose) {
            onClose();
        }
    }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    int& nesting;
    std::function<void()> onClose;
};

} // namespace

GSErrCode UndoStack::run(Project& project, const std::string& name, const std::function<GSErrCode()>& body) {
    if (inStep()) {
        StepScope nested(depthOfNesting, nullptr);
        return body();
    }
    ran.push_back(name);
    if (ran.size() > keptStepNames) {
        ran.pop_front();
    }
    project.beginChanges();
    StepScope outer(depthOfNesting, [this, &project, &name] {
        ProjectChanges changes = project.endChanges();
        // A step that left the revision unchanged is not kept and uses no undo level.
        if (project.revision != changes.revisionBefore) {
            keep(Step{name, std::move(changes)});
        }
    });
    return body();
}

void UndoStack::keep(Step step) {
    steps.push_back(std::move(step));
    setLevels(maxSteps);
}

void UndoStack::setLevels(std::size_t levels) {
    // A level count of 0 becomes 1.
    maxSteps = std::max<std::size_t>(levels, 1);
    while (steps.size() > maxSteps) {
        steps.pop_front();
        dropped = true;
    }
}

UndoStack::UndoResult UndoStack::undo(Project& project) {
    if (inStep()) {
        return UndoResult::InStep;
    }
    if (steps.empty()) {
        // dropped is never reset, so a history emptied after any trimming answers
        // OlderStepsDropped rather than NoStep.
        return dropped ? UndoResult::OlderStepsDropped : UndoResult::NoStep;
    }
    project.rollBack(std::move(steps.back().changes));
    steps.pop_back();
    return UndoResult::Undone;
}

std::vector<std::string> UndoStack::names() const {
    std::vector<std::string> result;
    for (const Step& step : steps) {
        result.push_back(step.name);
    }
    return result;
}

} // namespace hostsim
