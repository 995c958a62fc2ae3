// The add-on module under test, loaded with dlopen from the test's host folder into the simulated
// host, and what a test observes of it: the threads of this process and the records of the
// programs that stand in for the viewer and the URL opener.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

#include "AddonSession.h"
#include "ChildProcess.h"
#include "Host.h"
#include "HostLoader.h"
#include "Threads.h"

namespace shelltest {

// The host folder that holds this test program's Host.app, and what lies under it.
std::string hostFolder();
std::string addOnBundle();
std::string addOnModule();
std::string installedViewer();
std::string installedHostSim();

// The folder of the stand-in programs' records (KU_TEST_VIEWER_RECORDS), made by the test main.
std::string recordsFolder();
void clearRecords();

// A started program's signal state at its start, as /proc/PID/status writes it: 16 hexadecimal
// digits, bit n-1 for signal n.
struct SignalMasks {
    std::string blocked;
    std::string ignored;
};

struct ViewerRecord {
    int pid = 0;
    std::string executable;
    std::vector<std::string> arguments;
    bool hasToken = false;
    std::string token;       // compared, never printed
    std::string descriptors; // open at its start, as "0,1,2"
    SignalMasks signals;
};

struct OpenerRecord {
    int pid = 0;
    std::string descriptors;
    SignalMasks signals;
};

std::vector<ViewerRecord> viewerStarts();
bool terminated(int pid);
// What the URL opener was given; empty until it ran.
std::string openedURL();
// The URL opener's start, once it has started.
bool openerStarted(OpenerRecord& record);
// Whether a child of this process has ended without being reaped.
bool anyZombieChild();
// Gone, or ended and waiting for its parent.
bool processEnded(int pid);

// The record of a viewer at the install place that is not among `known`; waits for it.
bool waitForNewViewer(const std::set<int>& known, ViewerRecord& record);
std::set<int> knownViewers();
// Processes of the system whose executable is the viewer of this host folder.
std::vector<pid_t> runningViewers();
// Kills and reaps every recorded process that is still this process's child.
void endStrayViewers();

using testsupport::threadCount;
using testsupport::waitForThreadCount;

// The add-on module of this host folder, loaded into `host` and bound with the host's own table
// or with `table`, as host-sim loads it; a test runs its entry points one by one or all at once
// (start). Throws when the module does not load or refuses the table.
std::unique_ptr<hostsim::AddonSession> loadAddOn(hostsim::Host& host);
std::unique_ptr<hostsim::AddonSession> loadAddOn(hostsim::Host& host, const API_HostFunctionTable& table);

// A copy of the viewer's stand-in at another path, running until the test ends.
class Decoy {
public:
    explicit Decoy(const std::string& path);

    pid_t pid() const { return process->pid(); }
    bool alive() const;

private:
    std::unique_ptr<testsupport::ChildProcess> process;
};

} // namespace shelltest
