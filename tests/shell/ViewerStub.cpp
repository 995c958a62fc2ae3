// Stands in for the programs the add-on starts. Named "url-opener", it records its identifier, open
// descriptors and signal state in "opener-start", then, when the folder holds a FIFO "opener-hold",
// waits until the test opens it for writing, and then records the URL it was given in "opened-url"
// and ends. Under any other name (the viewer at the install place, or a decoy elsewhere), it
// records where it runs from, its arguments, the client token from its environment, its open
// descriptors and signal state, then waits for SIGTERM, records that, and ends; started with
// SIGTERM blocked or ignored, it never sees the signal, as the viewer would not. Records go to the
// folder named by KU_TEST_VIEWER_RECORDS: "<pid>.start" (written whole, by rename), "<pid>.term",
// "opener-start", "opened-url".
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ownExecutable() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

std::string baseName(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeWhole(const std::string& path, const std::string& text) {
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            return false;
        }
    }
    return std::rename(partial.c_str(), path.c_str()) == 0;
}

// The descriptors open at the start, as "0,1,2"; listed before this program opens any of its own.
std::string openDescriptors() {
    std::set<int> open;
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr) {
        return "unknown";
    }
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] != '.') {
            open.insert(std::atoi(entry->d_name));
        }
    }
    open.erase(dirfd(folder));
    closedir(folder);
    std::string list;
    for (const int fd : open) {
        list += (list.empty() ? "" : ",") + std::to_string(fd);
    }
    return list;
}

// A field of /proc/self/status; the signal masks are written as hexadecimal digits, bit n-1 for
// signal n.
std::string statusField(const std::string& name) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = name + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            const std::string::size_type value = line.find_first_not_of(" \t", prefix.size());
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    return "unknown";
}

struct SignalState {
    std::string blocked = statusField("SigBlk");
    std::string ignored = statusField("SigIgn");

    std::string record() const { return "sigblk=" + blocked + "\nsigign=" + ignored + "\n"; }
    bool reachesTerminate() const { return !holds(blocked, SIGTERM) && !holds(ignored, SIGTERM); }

private:
    static bool holds(const std::string& mask, int signal) {
        char* end = nullptr;
        const unsigned long long bits = std::strtoull(mask.c_str(), &end, 16);
        return end == mask.c_str() || ((bits >> (signal - 1)) & 1U) != 0;
    }
};

int runOpener(const std::string& records, const std::string& pid, const char* url) {
    const std::string descriptors = openDescriptors();
    const SignalState signals;
    if (!writeWhole(records + "/opener-start",
                    "pid=" + pid + "\nfds=" + descriptors + "\n" + signals.record())) {
        return 3;
    }
    const std::string hold = records + "/opener-hold";
    struct stat holdStat {};
    if (stat(hold.c_str(), &holdStat) == 0 && S_ISFIFO(holdStat.st_mode)) {
        const int released = open(hold.c_str(), O_RDONLY | O_CLOEXEC); // blocks until the test writes
        if (released >= 0) {
            close(released);
        }
    }
    return writeWhole(records + "/opened-url", url != nullptr ? url : "") ? 0 : 3;
}

} // namespace

int main(int argc, char** argv) {
    const char* folder = std::getenv("KU_TEST_VIEWER_RECORDS");
    if (folder == nullptr || *folder == '\0') {
        return 2;
    }
    const std::string records(folder);
    const std::string pid = std::to_string(getpid());

    if (baseName(argv[0]) == "url-opener") {
        return runOpener(records, pid, argc > 1 ? argv[1] : nullptr);
    }
    const std::string descriptors = openDescriptors();
    const SignalState signals;

    // Blocked before the start is recorded, so that a SIGTERM sent as soon as the test sees the
    // record is waited for and not lost.
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    sigprocmask(SIG_BLOCK, &terminate, nullptr);

    std::string text = "exe=" + ownExecutable() + "\nfds=" + descriptors + "\n" + signals.record() +
                       "argc=" + std::to_string(argc) + "\n";
    for (int i = 0; i < argc; ++i) {
        text += "arg" + std::to_string(i) + "=" + argv[i] + "\n";
    }
    const char* token = std::getenv("KU_CLIENT_TOKEN");
    text += token != nullptr ? std::string("token=") + token + "\n" : std::string("no-token\n");
    if (!writeWhole(records + "/" + pid + ".start", text)) {
        return 3;
    }

    if (!signals.reachesTerminate()) {
        // The stop would stay pending or be dropped: nothing ends this but the test's SIGKILL.
        for (;;) {
            pause();
        }
    }
    int signal = 0;
    sigwait(&terminate, &signal);
    writeWhole(records + "/" + pid + ".term", "SIGTERM\n");
    // At once, as the viewer ends on the signal: a sanitizer's exit checks would make the host's
    // bounded wait for the stopped viewer run out under load.
    _exit(0);
}
