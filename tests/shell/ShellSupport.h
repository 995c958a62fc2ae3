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

#include "Host.h"
#include "HostLoader.h"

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
std::vector<int> runningViewers();
// Kills and reaps every recorded process that is still this process's child.
void endStrayViewers();

// Threads of this process now.
std::size_t threadCount();
bool waitForThreadCount(std::size_t expected, std::chrono::milliseconds timeout);

// The add-on module, loaded and bound; its entry points are called one by one.
class AddOn {
public:
    explicit AddOn(hostsim::Host& host);
    ~AddOn();
    AddOn(const AddOn&) = delete;
    AddOn& operator=(const AddOn&) = delete;

    API_AddonType checkEnvironment();
    GSErrCode registerInterface();
    GSErrCode initialize();
    GSErrCode freeData();
    // The three entry points of a load, each expected to succeed.
    void start();
    // FreeData when it has not run yet, then unbind and unload.
    void unload();

    const API_EnvirParams& environment() const { return envir; }

private:
    hostsim::Host& host;
    std::string bundle;
    std::unique_ptr<hostsim::AddonModule> module;
    API_EnvirParams envir;
    bool initialized = false;
};

// A copy of the viewer's stand-in at another path, running until the test ends.
class Decoy {
public:
    explicit Decoy(const std::string& path);
    ~Decoy();
    Decoy(const Decoy&) = delete;
    Decoy& operator=(const Decoy&) = delete;

    pid_t pid() const { return child; }
    bool alive() const;

private:
    std::string path;
    pid_t child = -1;
};

} // namespace shelltest
