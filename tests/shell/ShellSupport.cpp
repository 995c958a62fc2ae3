/*
 * Finds the installed layout from the test executable's folder and reads the records that viewers
 * and the URL opener leave in the folder named by KU_TEST_VIEWER_RECORDS: one pid.start per viewer
 * start, pid.term once it ended, and the opener-start and opened-url files. New viewers are told
 * apart from old ones by pid, so a snapshot from knownViewers must be taken before the action and
 * compared by waitForNewViewer after it. Process state comes from /proc and waitid. loadAddOn
 * loads the module and binds it to a host function table, throwing when either step fails.
 */
#include "ShellSupport.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "Files.h"
#include "FunctionTable.h"
#include "HostPaths.h"
#include "RunningProcesses.h"
#include "Waiting.h"

namespace fs = std::filesystem;
using testsupport::readFile;

namespace shelltest {

namespace {

constexpr std::chrono::seconds startTimeout(10);
const char* const resourcesInBundle = "/Contents/Resources/";

// The pid comes from the file name, so 1234.start gives 1234; stoi throws on a non-numeric name.
// Each line is key=value, and a line without '=' yields an empty value. Keys starting with "arg",
// except argc, are appended in file order. A record without an exe line answers false and is
// skipped.
bool readViewerRecord(const fs::path& file, ViewerRecord& record) {
    std::istringstream lines(readFile(file.string()));
    record = ViewerRecord();
    record.pid = std::stoi(file.stem().string());
    std::string line;
    while (std::getline(lines, line)) {
        const std::string::size_type equals = line.find('=');
        const std::string key = line.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
        if (key == "exe") {
            record.executable = value;
        } else if (key == "fds") {
            record.descriptors = value;
        } else if (key == "sigblk") {
            record.signals.blocked = value;
        } else if (key == "sigign") {
            record.signals.ignored = value;
        } else if (key == "token") {
            record.hasToken = true;
            record.token = value;
        } else if (key.compare(0, 3, "arg") == 0 && key != "argc") {
            record.arguments.push_back(value);
        }
    }
    return !record.executable.empty();
}

bool isOurChild(int pid) {
    // A child that is running or ended and not reaped; -1 with ECHILD for anything else.
    siginfo_t info{};
    // WNOWAIT leaves the child reapable. WNOHANG makes a still-running child answer 0 as well, so
    // both running and unreaped children count.
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

} // namespace

std::string hostFolder() {
    return hostsim::hostFolderOf(hostsim::ownExecutable());
}

std::string addOnBundle() {
    return hostFolder() + hostsim::addonBundleFromHostFolder;
}

std::string addOnModule() {
    return hostsim::installedModule(hostFolder());
}

std::string installedViewer() {
    return addOnBundle() + resourcesInBundle + "browsePane/Contents/MacOS/browsePane";
}

std::string installedHostSim() {
    return hostFolder() + "/Host.app/Contents/MacOS/host-sim";
}

std::string recordsFolder() {
    const char* folder = std::getenv("KU_TEST_VIEWER_RECORDS");
    if (folder == nullptr) {
        // Throws rather than defaulting, so no test writes records into an unintended folder.
        throw std::runtime_error("KU_TEST_VIEWER_RECORDS is not set: the shell tests' main sets it");
    }
    return folder;
}

// Empties the folder but keeps it, so the recording processes can still write into it.
void clearRecords() {
    for (const fs::directory_entry& entry : fs::directory_iterator(recordsFolder())) {
        fs::remove_all(entry.path());
    }
}

std::vector<ViewerRecord> viewerStarts() {
    std::vector<ViewerRecord> records;
    for (const fs::directory_entry& entry : fs::directory_iterator(recordsFolder())) {
        ViewerRecord record;
        if (entry.path().extension() == ".start" && readViewerRecord(entry.path(), record)) {
            records.push_back(record);
        }
    }
    // Sorted by pid, which orders records by process identifier, not necessarily by start time.
    std::sort(records.begin(), records.end(),
              [](const ViewerRecord& a, const ViewerRecord& b) { return a.pid < b.pid; });
    return records;
}

bool terminated(int pid) {
    return fs::exists(recordsFolder() + "/" + std::to_string(pid) + ".term");
}

std::string openedURL() {
    const std::string file = recordsFolder() + "/opened-url";
    // Empty until the opener has written the file, which is the condition the tests poll on.
    return fs::exists(file) ? readFile(file) : std::string();
}

bool openerStarted(OpenerRecord& record) {
    const std::string file = recordsFolder() + "/opener-start";
    if (!fs::exists(file)) {
        return false;
    }
    std::istringstream lines(readFile(file));
    record = OpenerRecord();
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, 4, "pid=") == 0) {
            record.pid = std::stoi(line.substr(4));
        } else if (line.compare(0, 4, "fds=") == 0) {
            record.descriptors = line.substr(4);
        } else if (line.compare(0, 7, "sigblk=") == 0) {
            record.signals.blocked = line.substr(7);
        } else if (line.compare(0, 7, "sigign=") == 0) {
            record.signals.ignored = line.substr(7);
        }
    }
    // A file read before its pid line is written answers false, so a polling caller keeps waiting.
    return record.pid > 0;
}

namespace {

// State and parent from "/proc/PID/stat"; false when the process is gone.
bool processState(const fs::path& folder, std::string& state, std::string& parent) {
    const std::string stat = readFile((folder / "stat").string());
    // "pid (comm) state ppid ...": the name may hold blanks and parentheses, so read after the last ')'.
    const std::string::size_type close = stat.rfind(')');
    if (close == std::string::npos) {
        return false;
    }
    std::istringstream fields(stat.substr(close + 1));
    // For "42 (a) b) S 1 ..." the text after the last ')' yields state "S" and parent "1".
    fields >> state >> parent;
    return !state.empty();
}

} // namespace

bool anyZombieChild() {
    const std::string self = std::to_string(getpid());
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        std::string state;
        std::string parent;
        // Only numeric /proc entries are processes. A zombie whose parent is this test process
        // means some child was never reaped.
        if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0])) != 0 &&
            processState(entry.path(), state, parent) && state == "Z" && parent == self) {
            return true;
        }
    }
    return false;
}

bool processEnded(int pid) {
    std::string state;
    std::string parent;
    // A pid without a readable stat, or in zombie state, counts as ended.
    return !processState(fs::path("/proc") / std::to_string(pid), state, parent) || state == "Z";
}

std::set<int> knownViewers() {
    std::set<int> pids;
    for (const ViewerRecord& record : viewerStarts()) {
        pids.insert(record.pid);
    }
    return pids;
}

bool waitForNewViewer(const std::set<int>& known, ViewerRecord& found) {
    return testsupport::waitUntil(
        [&] {
            for (const ViewerRecord& record : viewerStarts()) {
                // Only records naming the installed viewer count, so a decoy started from another
                // path is never taken for a viewer start.
                if (record.executable == installedViewer() && known.count(record.pid) == 0) {
                    found = record;
                    return true;
                }
            }
            return false;
        },
        startTimeout);
}

std::vector<pid_t> runningViewers() {
    return testsupport::processesRunning(installedViewer());
}

void endStrayViewers() {
    for (const ViewerRecord& record : viewerStarts()) {
        // Only children still running or unreaped are killed, then reaped, so teardown leaves
        // neither a running viewer nor a zombie.
        if (isOurChild(record.pid)) {
            kill(record.pid, SIGKILL);
            waitpid(record.pid, nullptr, 0);
        }
    }
}

std::unique_ptr<hostsim::AddonSession> loadAddOn(hostsim::Host& host) {
    const std::string bundle = addOnBundle();
    return loadAddOn(host, hostsim::makeFunctionTable(bundle.c_str()));
}

// Throws on a failed load or bind, so a test stops at once instead of driving a session that is
// not usable.
std::unique_ptr<hostsim::AddonSession> loadAddOn(hostsim::Host& host, const API_HostFunctionTable& table) {
    std::string error;
    std::unique_ptr<hostsim::AddonModule> module = hostsim::AddonModule::load(addOnModule(), error);
    if (module == nullptr) {
        throw std::runtime_error("the add-on module did not load: " + error);
    }
    auto addOn = std::make_unique<hostsim::AddonSession>(host, std::move(module), addOnBundle());
    if (!addOn->bind(table)) {
        throw std::runtime_error("the add-on module did not bind");
    }
    return addOn;
}

// Copies the stub executable to path, runs it there, and waits until any new start record appears,
// whatever its executable. If none appears within startTimeout it throws.
Decoy::Decoy(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    fs::copy_file(KU_SHELL_STUB, path, fs::copy_options::overwrite_existing);
    const std::set<int> known = knownViewers();
    testsupport::ChildLaunch launch;
    launch.program = path;
    launch.name = "decoy";
    process = std::make_unique<testsupport::ChildProcess>(launch);
    // Running, not only forked: its executable path is in the process list from here on.
    const bool started =
        testsupport::waitUntil([&] { return knownViewers().size() > known.size(); }, startTimeout);
    if (!started) {
        throw std::runtime_error("the decoy did not start: " + path);
    }
}

bool Decoy::alive() const {
    // Not reaped: a decoy that a stop signal ended stays in the process list, without its path.
    siginfo_t info{};
    // With WNOHANG, si_pid stays 0 while the child has not changed state, so a stopped or ended
    // child is not alive.
    const bool running =
        waitid(P_PID, static_cast<id_t>(pid()), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    // A child that is still running but has already written its termination record is not counted
    // as alive.
    return running && !terminated(pid());
}

} // namespace shelltest
