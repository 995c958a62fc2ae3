// The line-based script that drives host-sim, one command a line:
//
//   menu <menu id> <item>     choose an add-on menu item
//   palette click <item>      click an item of the open palette
//   palette close             close the open palette
//   idle [seconds]            run the event loop until nothing is pending (at most 10 s by default)
//   wait <seconds>            run the event loop for that long (at most a day)
//   undo                      undo the last undoable step
//   dump                      print the project as sorted JSON on standard output
//   quit                      end the script
//
// Blank lines and lines starting with '#' are skipped. A line that cannot be
// read, or a command that cannot be done now (no such menu handler, no open
// palette), is reported as "[script] line N: ..." and the script goes on.
#ifndef HOSTSIM_SCRIPT_H
#define HOSTSIM_SCRIPT_H

#include <cstdio>
#include <istream>
#include <string>

#include "Host.h"

namespace hostsim {

struct ScriptCommand {
    enum class Word { Nothing, Menu, PaletteClick, PaletteClose, Idle, Wait, Undo, Dump, Quit };

    Word word = Word::Nothing;
    long menuID = 0;
    long item = 0;
    double seconds = 0.0;
};

constexpr double defaultIdleSeconds = 10.0;

// False, with the reason in error, for a line that is no command.
bool parseScriptLine(const std::string& line, ScriptCommand& command, std::string& error);

class ScriptRunner {
public:
    // The dump goes to output.
    ScriptRunner(Host& host, std::FILE* output) : host(host), output(output) {}

    // Runs lines until quit or the end of input; answers the number of errors.
    int run(std::istream& input);
    // One line; false after quit.
    bool runLine(const std::string& line, int lineNumber);

    int errorCount() const { return errors; }

private:
    void execute(const ScriptCommand& command, int lineNumber);
    void undo(int lineNumber);
    void fail(int lineNumber, const std::string& message);

    Host& host;
    std::FILE* output;
    int errors = 0;
};

} // namespace hostsim

#endif
