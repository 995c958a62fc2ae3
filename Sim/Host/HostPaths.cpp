/*
 * Resolves host-sim's paths from the running executable by cutting path components off its end.
 */
#include "HostPaths.h"

#include <climits>
#include <unistd.h>
#include <vector>

namespace hostsim {

std::string ownExecutable() {
    std::vector<char> buffer(PATH_MAX + 1);
    // readlink writes no terminating null; the answer is the byte count. One byte of the buffer is
    // kept spare.
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) {
        return std::string();
    }
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string hostFolderOf(const std::string& executable) {
    std::string folder = executable;
    // The program's own name, then MacOS, Contents and Host.app.
    for (int cut = 0; cut < 4; ++cut) {
        const std::size_t slash = folder.find_last_of('/');
        if (slash == std::string::npos) {
            // A path with no slash left has no folder part, so the current folder stands in.
            return ".";
        }
        // For a slash at 0 the root is kept. Example: /h/Host.app/Contents/MacOS/host-sim gives /h
        // after four cuts.
        folder.erase(slash == 0 ? 1 : slash);
        if (folder == "/") {
            return folder;
        }
    }
    return folder;
}

std::string installedModule(const std::string& hostFolder) {
    return hostFolder + addonBundleFromHostFolder + "/Contents/MacOS/" + addonModuleName;
}

} // namespace hostsim
