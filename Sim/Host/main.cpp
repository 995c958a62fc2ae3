// host-sim: the simulated host application. Loads the add-on from its
// install place, runs its entry points, then runs the driving script (from
// --script FILE or standard input) on the main thread; at the end of the
// script, or at "quit", FreeData, unload and exit 0.
//
//   host-sim [--lang CODE] [--charcode N] [--undo-levels N] [--fault NAME=CODE]...
//            [--addon PATH] [--script FILE]
//
// Exit status: 0 after the script ran (script errors are reported, not
// fatal), 1 when the add-on cannot be loaded, 2 for a bad command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "AddonSession.h"
#include "Host.h"
#include "HostPaths.h"
#include "Script.h"

namespace {

struct Options {
    hostsim::HostSettings settings;
    std::vector<std::pair<std::string, GSErrCode>> faults;
    std::string addonPath;
    std::string scriptPath;
};

const char* const usage =
    "usage: host-sim [--lang CODE] [--charcode N] [--undo-levels N] [--fault NAME=CODE]... [--addon PATH]\n"
    "                [--script FILE]\n"
    "  --lang CODE        the host's language code (default INT; GER gives the German template)\n"
    "  --charcode N       the default character code: 1 (Western European, default) or 99 (UTF-8)\n"
    "  --undo-levels N    how many undoable steps the history keeps (default 20, at least 1)\n"
    "  --fault NAME=CODE  the API function NAME answers CODE (decimal, 0x.. or an APIERR_ name); repeatable\n"
    "  --addon PATH       load this add-on module instead of the one at the install place\n"
    "  --script FILE      read the script from FILE instead of standard input\n";

bool badOption(const std::string& message) {
    std::fprintf(stderr, "host-sim: %s\n%s", message.c_str(), usage);
    return false;
}

bool parseUndoLevels(const std::string& value, std::size_t& levels) {
    if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    levels = static_cast<std::size_t>(std::stoul(value));
    return levels >= 1;
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(usage, stdout);
            std::exit(0);
        }
        if (i + 1 >= argc) {
            return badOption("unknown option or missing value: " + option);
        }
        const std::string value = argv[++i];
        if (option == "--lang") {
            options.settings.language = value;
        } else if (option == "--charcode") {
            if (value == "1") {
                options.settings.defaultCharCode = CC_WestEuropean;
            } else if (value == "99") {
                options.settings.defaultCharCode = CC_UTF8;
            } else {
                return badOption("--charcode takes 1 or 99, not " + value);
            }
        } else if (option == "--undo-levels") {
            if (!parseUndoLevels(value, options.settings.undoLevels)) {
                return badOption("--undo-levels takes a whole number of at least 1, not " + value);
            }
        } else if (option == "--fault") {
            std::string name;
            GSErrCode code = NoError;
            if (!hostsim::parseFaultSetting(value, name, code) || !hostsim::Faults::isKnownFunction(name)) {
                return badOption("--fault takes NAME=CODE with NAME an API function of the host: " + value);
            }
            options.faults.emplace_back(name, code);
        } else if (option == "--addon") {
            options.addonPath = value;
        } else if (option == "--script") {
            options.scriptPath = value;
        } else {
            return badOption("unknown option: " + option);
        }
    }
    return true;
}

int runScript(hostsim::Host& host, const std::string& scriptPath) {
    hostsim::ScriptRunner runner(host, stdout);
    if (scriptPath.empty()) {
        return runner.run(std::cin);
    }
    std::ifstream script(scriptPath);
    if (!script) {
        host.reports().add(hostsim::ReportKind::Script, "cannot read the script " + scriptPath);
        return 1;
    }
    return runner.run(script);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        return 2;
    }
    hostsim::Host host(options.settings);
    host.reports().setEcho(stderr);
    for (const auto& fault : options.faults) {
        host.injectFault(fault.first, fault.second);
    }

    std::string modulePath = options.addonPath;
    if (modulePath.empty()) {
        const std::string executable = hostsim::ownExecutable();
        if (executable.empty()) {
            host.reports().add(hostsim::ReportKind::Host, "cannot find out where host-sim runs from");
            return 1;
        }
        modulePath = hostsim::installedModule(hostsim::hostFolderOf(executable));
    }
    std::string error;
    std::unique_ptr<hostsim::AddonModule> module = hostsim::AddonModule::load(modulePath, error);
    if (module == nullptr) {
        host.reports().add(hostsim::ReportKind::Host, "cannot load the add-on: " + error);
        return 1;
    }
    host.reports().add(hostsim::ReportKind::Host, "loaded " + modulePath);
    hostsim::AddonSession session(host, std::move(module), hostsim::bundleOfModule(modulePath));
    if (!session.start()) {
        host.reports().add(hostsim::ReportKind::Host,
                           "the add-on did not come up; the script runs without it");
    }
    runScript(host, options.scriptPath);
    session.stop();
    host.reports().add(hostsim::ReportKind::Host, "quit");
    return 0;
}
