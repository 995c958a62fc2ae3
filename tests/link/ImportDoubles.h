// Stand-ins for the two works of the add-on commands, importFiles and getNumberOfKUElements:
// they record what each run found, so that the tests see which text every import command took.
#pragma once

#include <string>
#include <vector>

namespace linktest {

struct CommandRun {
    std::string work; // "import" or "count"
    std::string text; // currentElementData when the import ran
    bool onHostMainThread;
    bool insideUndoableStep;
};

std::vector<CommandRun> commandRuns();
void clearCommandRuns();

} // namespace linktest
