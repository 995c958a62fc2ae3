// host-sim: the simulated host application. Loads the add-on from its
// install place, runs its entry points, then runs the driving script (from
// --script FILE or standard input) on the main thread; at the end of the
// script, or at "quit", FreeData, unload and exit 0.
//
//   host-sim [--lang CODE] [--charcode N] [--undo-levels N] [--fault NAME=CODE]...
//            [--addon PATH] [--script FILE]
//
// Exit status: 0 after the script ran (script errors are reported, not
// fatal), 1 when the add-on cannot be loaded, 2 for a bad command line or a
// script that cannot be read.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "AddonSession.h"
#include "CommandLine.h"
#include "Host.h"
#include "HostPaths.h"
#include "Script.h"
#include "ScriptFile.h"

namespace {

constexpr int badCommandLine = 2;
constexpr int addonNotLoaded = 1;

// The module named on the command line, else the one at the install place; empty when
// host-sim cannot tell where it runs from.
std::string modulePathOf(const hostsim::CommandLine& line) {
    if (!line.addonPath.empty()) {
        return line.addonPath;
    }
    const std::string executable = hostsim::ownExecutable();
    return executable.empty() ? std::string() : hostsim::installedModule(hostsim::hostFolderOf(executable));
}

int run(const hostsim::CommandLine& line, hostsim::ScriptFile* script) {
    hostsim::Host host(line.settings);
    host.reports().setEcho(stderr);
    for (const auto& fault : line.faults) {
        host.injectFault(fault.first, fault.second);
    }
    const std::string modulePath = modulePathOf(line);
    if (modulePath.empty()) {
        host.reports().add(hostsim::ReportKind::Host, "cannot find out where host-sim runs from");
        return addonNotLoaded;
    }
    std::string error;
    std::unique_ptr<hostsim::AddonModule> module = hostsim::AddonModule::load(modulePath, error);
    if (module == nullptr) {
        host.reports().add(hostsim::ReportKind::Host, "cannot load the add-on: " + error);
        return addonNotLoaded;
    }
    host.reports().add(hostsim::ReportKind::Host, "loaded " + modulePath);
    hostsim::AddonSession session(host, std::move(module), hostsim::bundleOfModule(modulePath));
    if (!session.start()) {
        host.reports().add(hostsim::ReportKind::Host,
                           "the add-on did not come up; the script runs without it");
    }
    hostsim::ScriptRunner runner(host, stdout);
    runner.run(script != nullptr ? script->lines() : std::cin);
    session.stop();
    host.reports().add(hostsim::ReportKind::Host, "quit");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    hostsim::CommandLine line;
    std::string error;
    if (!hostsim::parseCommandLine(argc, argv, line, error)) {
        std::fprintf(stderr, "host-sim: %s\n%s", error.c_str(), hostsim::commandLineUsage);
        return badCommandLine;
    }
    if (line.help) {
        std::fputs(hostsim::commandLineUsage, stdout);
        return 0;
    }
    std::unique_ptr<hostsim::ScriptFile> script;
    if (!line.scriptPath.empty()) {
        script = hostsim::ScriptFile::open(line.scriptPath, error);
        if (script == nullptr) {
            std::fprintf(stderr, "host-sim: cannot read the script %s: %s\n", line.scriptPath.c_str(),
                         error.c_str());
            return badCommandLine;
        }
    }
    return run(line, script.get());
}
