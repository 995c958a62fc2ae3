/*
 * Turns script text into host actions. parseScriptLine splits a line into words, checks how many
 * there are and the range of each number, and fills a ScriptCommand. ScriptRunner reads the input
 * line by line, parses each line and hands the command to the host. A line that fails to parse, or
 * a command the host cannot carry out now, raises the error count and adds a Script report naming
 * the line, and the run goes on. Only quit or the end of input stops it, and run answers the error
 * count.
 */
#include "Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "Dump.h"

namespace hostsim {
namespace {

// Splits on any whitespace, so runs of spaces or tabs give no empty words, and a blank line gives
// none at all.
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word) {
        words.push_back(word);
    }
    return words;
}

// Accepts only a whole base-10 number within low..high. Trailing text such as "12x", an empty
// string or an out-of-range strtol result (errno set) fails and leaves value unchanged.
bool readInteger(const std::string& text, long low, long high, long& value) {
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || errno != 0 || *end != '\0' || parsed < low || parsed > high) {
        return false;
    }
    value = parsed;
    return true;
}

// Works like readInteger but for seconds: nan, infinity, negatives and anything above
// longestRunSeconds fail, while "1.5" passes.
bool readSeconds(const std::string& text, double& value) {
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (text.empty() || errno != 0 || *end != '\0' || !std::isfinite(parsed) || parsed < 0.0 ||
        parsed > longestRunSeconds) {
        return false;
    }
    value = parsed;
    return true;
}

// The count includes the command word, so "menu 3 4" has three words.
bool expectCount(const std::vector<std::string>& words, std::size_t low, std::size_t high, const char* usage,
                 std::string& error) {
    if (words.size() < low || words.size() > high) {
        error = std::string("usage: ") + usage;
        return false;
    }
    return true;
}

} // namespace

bool parseScriptLine(const std::string& line, ScriptCommand& command, std::string& error) {
    // The reset makes a blank or comment line come back as Word::Nothing, which execute ignores.
    command = ScriptCommand();
    const std::vector<std::string> words = wordsOf(line);
    // wordsOf never yields an empty word, so [0] is in range; "#menu" and "# x" both count as
    // comments.
    if (words.empty() || words[0][0] == '#') {
        return true;
    }
    const std::string& word = words[0];
    if (word == "menu") {
        command.word = ScriptCommand::Word::Menu;
        if (!expectCount(words, 3, 3, "menu <menu id> <item>", error)) {
            return false;
        }
        // The menu id stays within 1..32767 because execute narrows it to short.
        if (!readInteger(words[1], 1, 32767, command.menuID) ||
            !readInteger(words[2], 1, 2147483647L, command.item)) {
            error = "menu: the menu id is 1..32767 and the item a positive number";
            return false;
        }
    } else if (word == "palette") {
        // Checking the size before reading words[1] lets a bare "palette" fall through to the
        // usage error instead of reading past the end.
        if (words.size() >= 2 && words[1] == "click") {
            command.word = ScriptCommand::Word::PaletteClick;
            if (!expectCount(words, 3, 3, "palette click <item>", error)) {
                return false;
            }
            if (!readInteger(words[2], -32768, 32767, command.item)) {
                error = "palette click: the item is a number from -32768 to 32767";
                return false;
            }
        } else if (words.size() >= 2 && words[1] == "close") {
            command.word = ScriptCommand::Word::PaletteClose;
            if (!expectCount(words, 2, 2, "palette close", error)) {
                return false;
            }
        } else {
            error = "usage: palette click <item> | palette close";
            return false;
        }
    } else if (word == "idle" || word == "wait") {
        const bool idle = word == "idle";
        command.word = idle ? ScriptCommand::Word::Idle : ScriptCommand::Word::Wait;
        // The default is set before the optional argument is read, so "idle" alone runs with
        // defaultIdleSeconds; for wait the required argument overwrites it.
        command.seconds = defaultIdleSeconds;
        if (!expectCount(words, idle ? 1 : 2, 2, idle ? "idle [seconds]" : "wait <seconds>", error)) {
            return false;
        }
        // With wait this is reached only with two words, because expectCount already required
        // them.
        if (words.size() == 2 && !readSeconds(words[1], command.seconds)) {
            error = word + ": the seconds are a number from 0 to 86400 (a day), not " + words[1];
            return false;
        }
    } else if (word == "undo" || word == "dump" || word == "quit") {
        command.word = word == "undo"   ? ScriptCommand::Word::Undo
                       : word == "dump" ? ScriptCommand::Word::Dump
                                        : ScriptCommand::Word::Quit;
        // These words take no arguments, so the usage text is the word alone; "quit now" is an
        // error, not a quit.
        if (!expectCount(words, 1, 1, word.c_str(), error)) {
            return false;
        }
    } else {
        error = "unknown word \"" + word + "\" (menu, palette, idle, wait, undo, dump, quit)";
        return false;
    }
    return true;
}

int ScriptRunner::run(std::istream& input) {
    std::string line;
    int lineNumber = 0;
    while (std::getline(input, line)) {
        // Numbering starts at 1 and counts blank and comment lines too, so each reported number
        // matches the line in the input.
        if (!runLine(line, ++lineNumber)) {
            break;
        }
    }
    return errors;
}

bool ScriptRunner::runLine(const std::string& line, int lineNumber) {
    ScriptCommand command;
    std::string error;
    if (!parseScriptLine(line, command, error)) {
        fail(lineNumber, error);
        // A parse error does not stop the run; only quit makes runLine answer false.
        return true;
    }
    if (command.word == ScriptCommand::Word::Quit) {
        return false;
    }
    execute(command, lineNumber);
    return true;
}

void ScriptRunner::execute(const ScriptCommand& command, int lineNumber) {
    switch (command.word) {
    case ScriptCommand::Word::Nothing:
    case ScriptCommand::Word::Quit:
        break;
    case ScriptCommand::Word::Menu: {
        const short menuID = static_cast<short>(command.menuID);
        // A menu with no installed handler is a script error, and chooseMenu is not called for it.
        if (host.registrations().menuHandler(menuID) == nullptr) {
            fail(lineNumber,
                 "menu " + std::to_string(command.menuID) + ": no add-on installed a handler for this menu");
            break;
        }
        const GSErrCode result = host.chooseMenu(menuID, static_cast<Int32>(command.item));
        // Any answer, error codes included, is only noted as a Host report such as "menu 32500 1
        // answered 0" and is not counted as a script error.
        host.reports().add(ReportKind::Host, "menu " + std::to_string(command.menuID) + " " +
                                                 std::to_string(command.item) + " answered " +
                                                 std::to_string(result));
        break;
    }
    case ScriptCommand::Word::PaletteClick:
        if (!host.clickPalette(static_cast<short>(command.item))) {
            fail(lineNumber, "palette click: no palette is open");
        }
        break;
    case ScriptCommand::Word::PaletteClose:
        if (!host.closePalette()) {
            fail(lineNumber, "palette close: no palette is open");
        }
        break;
    case ScriptCommand::Word::Idle:
        if (!host.runUntilIdle(command.seconds)) {
            fail(lineNumber, "idle: commands still pending after " + std::to_string(command.seconds) + " s");
        }
        break;
    case ScriptCommand::Word::Wait:
        // Nothing here checks the outcome of runFor, so wait never adds an error.
        host.runFor(command.seconds);
        break;
    case ScriptCommand::Word::Undo:
        undo(lineNumber);
        break;
    case ScriptCommand::Word::Dump: {
        // One write, so that the add-on's own lines on the same stream never cut into it.
        const std::string text = dumpText(host);
        std::fwrite(text.data(), 1, text.size(), output);
        std::fflush(output);
        break;
    }
    }
}

void ScriptRunner::undo(int lineNumber) {
    // NoStep and InStep share one message; OlderStepsDropped says the history was trimmed and
    // quotes the current level count.
    switch (host.undoStep()) {
    case UndoStack::UndoResult::Undone:
        break;
    case UndoStack::UndoResult::NoStep:
    case UndoStack::UndoResult::InStep:
        fail(lineNumber, "undo: there is no step to undo");
        break;
    case UndoStack::UndoResult::OlderStepsDropped:
        fail(lineNumber, "undo: the history keeps the last " + std::to_string(host.undoStack().levels()) +
                             " steps and none of them is left");
        break;
    }
}

void ScriptRunner::fail(int lineNumber, const std::string& message) {
    // Every failure passes through here, so errors equals the number of Script reports this runner
    // added.
    ++errors;
    host.reports().add(ReportKind::Script, "line " + std::to_string(lineNumber) + ": " + message);
}

} // namespace hostsim
