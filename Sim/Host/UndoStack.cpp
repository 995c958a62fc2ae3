#include "UndoStack.h"

namespace hostsim {
namespace {

// Closes the outermost step on every way out of it, the exceptional one included.
class StepScope {
public:
    StepScope(int& nesting, std::function<void()> onClose) : nesting(nesting), onClose(std::move(onClose)) {
        ++nesting;
    }
    ~StepScope() {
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
    Project before = project;
    StepScope outer(depthOfNesting, [this, &project, &before, &name] {
        if (project.revision != before.revision) {
            steps.push_back(Step{name, std::move(before)});
        }
    });
    return body();
}

bool UndoStack::undo(Project& project) {
    if (steps.empty() || inStep()) {
        return false;
    }
    project = std::move(steps.back().before);
    steps.pop_back();
    return true;
}

std::vector<std::string> UndoStack::names() const {
    std::vector<std::string> result;
    for (const Step& step : steps) {
        result.push_back(step.name);
    }
    return result;
}

} // namespace hostsim
