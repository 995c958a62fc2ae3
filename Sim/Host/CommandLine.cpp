/*
 * Turns the simulator's arguments into a CommandLine: parseCommandLine walks argv from index 1,
 * finds each option's taker in a name table, and passes it the following argument, which the taker
 * checks and stores in one field or refuses with a message in error. The first failure ends
 * parsing and leaves fields already set as they are; --help or -h ends it at once with success.
 */
#include "CommandLine.h"

#include <filesystem>
#include <set>
#include <system_error>

namespace hostsim {

const char* const commandLineUsage =
    "usage: host-sim [--lang CODE] [--charcode N] [--undo-levels N] [--fault NAME=CODE]... [--addon PATH]\n"
    "                [--script FILE]\n"
    "  --lang CODE        the host's language code: INT (default) or GER, the host's two templates\n"
    "  --charcode N       the default character code: 1 (Western European, default) or 99 (UTF-8)\n"
    "  --undo-levels N    how many undoable steps the history keeps: 1 to 999999999 (default 20)\n"
    "  --fault NAME=CODE  the API function NAME answers CODE (decimal, 0x.. or an APIERR_ name); repeatable\n"
    "  --addon PATH       load this add-on module file instead of the one at the install place\n"
    "  --script FILE      read the script from FILE instead of standard input\n";

namespace {

// Nine digits: any such count fits every size type the history uses.
constexpr std::size_t undoLevelDigits = 9;

// Only exact, case-sensitive matches pass, so "int" is refused.
bool takeLanguage(const std::string& value, CommandLine& line, std::string& error) {
    // The host has a template for these two; any other code would only be the
    // international template under another name.
    if (value != "INT" && value != "GER") {
        error = "--lang takes INT or GER, not \"" + value + "\"";
        return false;
    }
    line.settings.language = value;
    return true;
}

// Values are compared as text, so "01" or "99 " is refused rather than read as a number.
bool takeCharCode(const std::string& value, CommandLine& line, std::string& error) {
    if (value == "1") {
        line.settings.defaultCharCode = CC_WestEuropean;
    } else if (value == "99") {
        line.settings.defaultCharCode = CC_UTF8;
    } else {
        error = "--charcode takes 1 or 99, not \"" + value + "\"";
        return false;
    }
    return true;
}

bool takeUndoLevels(const std::string& value, CommandLine& line, std::string& error) {
    // The checks run before stoul so that it only ever sees one to nine plain digits: empty text
    // or "+5" would be read or thrown on by stoul, and nine digits fit any unsigned long. "0" and
    // "000" fail the < 1 test, while "007" passes as 7.
    if (value.empty() || value.size() > undoLevelDigits ||
        value.find_first_not_of("0123456789") != std::string::npos || std::stoul(value) < 1) {
        error = "--undo-levels takes a whole number from 1 to 999999999, not \"" + value + "\"";
        return false;
    }
    line.settings.undoLevels = static_cast<std::size_t>(std::stoul(value));
    return true;
}

bool takeFault(const std::string& value, CommandLine& line, std::string& error) {
    std::string name;
    GSErrCode code = NoError;
    // parseFaultSetting writes its own message into error; the option name is put in front of it
    // here. Repeated faults are appended in order, even for the same name.
    if (!parseFaultSetting(value, name, code, error)) {
        error = "--fault " + error;
        return false;
    }
    line.faults.emplace_back(name, code);
    return true;
}

bool takeAddon(const std::string& value, CommandLine& line, std::string& error) {
    if (value.empty()) {
        error = "--addon takes the path of the add-on module, not an empty one";
        return false;
    }
    // A name without a slash would send dlopen to the library path, and "./"
    // would leave "." as the bundle: the file the user named, from here.
    std::error_code failed;
    // A relative path is resolved against the current working directory; lexically_normal then
    // drops "." and ".." parts as text only, so "./lib/../a.so" run from /work gives "/work/a.so".
    // The file need not exist.
    const std::filesystem::path absolute = std::filesystem::absolute(value, failed);
    if (failed) {
        error = "--addon " + value + ": " + failed.message();
        return false;
    }
    line.addonPath = absolute.lexically_normal().string();
    return true;
}

bool takeScript(const std::string& value, CommandLine& line, std::string& error) {
    if (value.empty()) {
        error = "--script takes the path of a script file, not an empty one";
        return false;
    }
    // Kept as given, relative or not; the file's existence is not checked here.
    line.scriptPath = value;
    return true;
}

using Taker = bool (*)(const std::string&, CommandLine&, std::string&);

Taker takerOf(const std::string& option) {
    // Matching is exact, so a joined form such as "--lang=INT" counts as an unknown option.
    const std::pair<const char*, Taker> takers[] = {
        {"--lang", takeLanguage}, {"--charcode", takeCharCode}, {"--undo-levels", takeUndoLevels},
        {"--fault", takeFault},   {"--addon", takeAddon},       {"--script", takeScript},
    };
    for (const auto& taker : takers) {
        if (option == taker.first) {
            return taker.second;
        }
    }
    return nullptr;
}

} // namespace

bool parseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error) {
    std::set<std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Checked only where an option is expected: in "--script --help" the second word is taken
        // as the script's file name.
        if (option == "--help" || option == "-h") {
            line.help = true;
            return true;
        }
        const Taker take = takerOf(option);
        if (take == nullptr) {
            error = "unknown option \"" + option + "\"";
            return false;
        }
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return false;
        }
        // Only faults add up; a second value of any other option would silently win.
        if (option != "--fault" && !given.insert(option).second) {
            error = option + " is given more than once";
            return false;
        }
        // The pre-increment consumes the value, so the loop resumes at the next option.
        if (!take(argv[++i], line, error)) {
            return false;
        }
    }
    return true;
}

} // namespace hostsim
