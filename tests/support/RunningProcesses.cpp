/*
 * Scans /proc for numeric entries, reads each one's exe link and keeps the ids whose link equals
 * the given path.
 */
#include "RunningProcesses.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace testsupport {

std::vector<pid_t> processesRunning(const std::string& executable) {
    std::vector<pid_t> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0]))) {
            continue;
        }
        // A process that ends or cannot be read between listing and reading gives an error here
        // and is skipped.
        std::error_code gone;
        const std::filesystem::path exe = std::filesystem::read_symlink(entry.path() / "exe", gone);
        if (!gone && exe == executable) {
            found.push_back(static_cast<pid_t>(std::stol(name)));
        }
    }
    return found;
}

} // namespace testsupport
