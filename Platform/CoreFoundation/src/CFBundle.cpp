/*
 * Locates the running program's bundle folder and builds URLs into it. mainExecutable picks the
 * executable path, and CFBundleGetMainBundle walks up two folders from it to test for the
 * <Name>.app/Contents/MacOS layout. It keeps one immortal __CFBundle per resulting folder in a
 * locked map, so repeat calls answer the same pointer. CFBundleCopyResourcesDirectoryURL turns
 * that bundle into an owned URL.
 */
#include "CFObject.h"

#include <cstdlib>
#include <limits.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

std::string mainExecutable() {
    const char* chosen = std::getenv("KU_CF_MAIN_EXECUTABLE");
    if (chosen != nullptr && *chosen != '\0') {
        return chosen;
    }
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // readlink adds no terminating zero, and a result that fills the buffer may be cut short;
    // either that or a failure counts as no executable.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) {
        return std::string();
    }
    return std::string(path, static_cast<std::size_t>(length));
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return std::string();
    }
    // A program directly under the root, such as /viewer, gets the folder "/" rather than an empty
    // one.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

extern "C" {

CFBundleRef CFBundleGetMainBundle(void) {
    const std::string executable = mainExecutable();
    if (executable.empty() || executable[0] != '/') {
        return nullptr;
    }
    const std::string macOS = folderOf(executable);
    const std::string contents = folderOf(macOS);
    const bool application = nameOf(macOS) == "MacOS" && nameOf(contents) == "Contents";
    // For /Apps/Viewer.app/Contents/MacOS/viewer the folder is /Apps/Viewer.app; for
    // /usr/bin/viewer it is /usr/bin, with application false.
    const std::string folder = application ? folderOf(contents) : macOS;

    // The platform answers one bundle object for the life of the process; a test that moves the
    // executable gets one per place, and each stays valid.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<__CFBundle>> bundles;
    const std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<__CFBundle>& bundle = bundles[folder];
    if (!bundle) {
        bundle = std::make_unique<__CFBundle>(folder, application);
    }
    return bundle.get();
}

CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle) {
    if (bundle == nullptr) {
        return nullptr;
    }
    const std::string bundleURL = kuCF::fileURLText(bundle->path, true);
    if (!bundle->appBundle) {
        return new __CFURL(bundleURL, std::string()); // NOLINT(cppcoreguidelines-owning-memory)
    }
    return new __CFURL("Contents/Resources/", bundleURL); // NOLINT(cppcoreguidelines-owning-memory)
}

} // extern "C"
