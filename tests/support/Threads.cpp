#include "Threads.h"

#include <filesystem>
#include <iterator>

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

} // namespace testsupport
