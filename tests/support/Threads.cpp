#include "Threads.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <pthread.h>

#include "Files.h"
#include "Waiting.h"

namespace testsupport {

namespace {

const char* const ownTasks = "/proc/self/task";

} // namespace

std::size_t threadCount() {
    const std::filesystem::directory_iterator tasks(ownTasks);
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

std::size_t threadCount(pid_t pid) {
    std::size_t count = 0;
    std::error_code gone;
    for (std::filesystem::directory_iterator task("/proc/" + std::to_string(pid) + "/task", gone), end;
         !gone && task != end; task.increment(gone)) {
        ++count;
    }
    return count;
}

bool waitForThreadCount(std::size_t expected, std::chrono::milliseconds timeout) {
    return waitUntil([expected] { return threadCount() == expected; }, timeout);
}

std::string threadNames() {
    std::string names;
    for (const std::filesystem::directory_entry& task : std::filesystem::directory_iterator(ownTasks)) {
        // A thread that ended since the listing has no name to read: it is left out.
        names += readFile(task.path() / "comm");
    }
    return names;
}

std::size_t defaultStackSize() {
    pthread_attr_t defaults;
    std::size_t size = 0;
    if (pthread_getattr_default_np(&defaults) == 0) {
        pthread_attr_getstacksize(&defaults, &size);
        pthread_attr_destroy(&defaults);
    }
    return size;
}

// The C library maps each stack readable and writable, of the default stack size, directly above
// a guard without access, with no file behind either.
std::size_t threadStackMappings() {
    const std::size_t stackSize = defaultStackSize();
    std::ifstream maps("/proc/self/maps");
    std::size_t count = 0;
    unsigned long guardEnd = 0;
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        unsigned long start = 0;
        unsigned long end = 0;
        char dash = 0;
        std::string permissions, offset, device, inode, path;
        fields >> std::hex >> start >> dash >> end >> permissions >> offset >> device >> inode >> path;
        const bool anonymous = inode == "0" && path.empty();
        if (anonymous && permissions == "rw-p" && start == guardEnd && end - start == stackSize) {
            ++count;
        }
        guardEnd = anonymous && permissions == "---p" ? end : 0;
    }
    return count;
}

} // namespace testsupport
