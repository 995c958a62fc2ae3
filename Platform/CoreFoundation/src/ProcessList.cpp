/*
 * Answers the libproc process queries from Linux's /proc. allProcessIds gathers every numeric
 * entry name of /proc, sorted. proc_listpids either reports how many bytes that list takes or
 * copies as much of it as fits. proc_pidpath reads /proc/<pid>/exe into the caller's buffer after
 * checking its size against the libproc limits. Nothing is kept between calls, so a size query and
 * the fill after it each read /proc afresh.
 */
#include <libproc.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// Every process identifier in /proc, ascending; false with errno set when /proc cannot be read.
bool allProcessIds(std::vector<int>& pids) {
    const std::unique_ptr<DIR, DirCloser> dir(opendir("/proc"));
    if (!dir) {
        return false;
    }
    while (const dirent* entry = readdir(dir.get())) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Only names made wholly of a positive number that fits an int count; "self", "." and the
        // like stop strtol at once or leave text after the digits.
        if (end != entry->d_name && *end == '\0' && pid > 0 && pid <= 0x7FFFFFFF) {
            pids.push_back(static_cast<int>(pid));
        }
    }
    std::sort(pids.begin(), pids.end());
    return true;
}

} // namespace

extern "C" {

int proc_listpids(uint32_t type, uint32_t, void* buffer, int buffersize) {
    if (type != PROC_ALL_PIDS) {
        errno = EINVAL;
        return -1;
    }
    std::vector<int> pids;
    if (!allProcessIds(pids)) {
        return -1;
    }
    if (buffer == nullptr) {
        return static_cast<int>(pids.size() * sizeof(int));
    }
    // Processes started since the size was asked for do not fit; they are left out, as there.
    const std::size_t room = buffersize > 0 ? static_cast<std::size_t>(buffersize) / sizeof(int) : 0;
    // For buffersize 10, room is 2 identifiers and the answer is 8 bytes; the remainder below
    // sizeof(int) stays unwritten.
    const std::size_t count = std::min(room, pids.size());
    std::memcpy(buffer, pids.data(), count * sizeof(int));
    return static_cast<int>(count * sizeof(int));
}

int proc_pidpath(int pid, void* buffer, uint32_t buffersize) {
    if (buffersize < PROC_PIDPATHINFO_SIZE) {
        errno = ENOMEM;
        return 0;
    }
    if (buffersize > PROC_PIDPATHINFO_MAXSIZE) {
        errno = EOVERFLOW;
        return 0;
    }
    if (buffer == nullptr || pid <= 0) {
        errno = buffer == nullptr ? EINVAL : ESRCH;
        return 0;
    }
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    char path[PROC_PIDPATHINFO_MAXSIZE];
    const ssize_t length = readlink(link.c_str(), path, sizeof path);
    if (length <= 0) {
        return 0;
    }
    if (static_cast<uint32_t>(length) >= buffersize) {
        errno = ENAMETOOLONG;
        return 0;
    }
    std::memcpy(buffer, path, static_cast<std::size_t>(length));
    static_cast<char*>(buffer)[length] = '\0';
    return static_cast<int>(length);
}

} // extern "C"
