#include "ScriptFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hostsim {

std::unique_ptr<ScriptFile> ScriptFile::open(const std::string& path, std::string& error) {
    // Close-on-exec: the add-on starts programs of its own, which have no business with the script.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    auto file = std::make_unique<ScriptFile>(descriptor);
    if (!file->buffer.is_open()) {
        ::close(descriptor);
        error = "cannot make a stream of it";
        return nullptr;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    // A folder opens, but every read of it fails, which a stream takes for an empty script.
    if (S_ISDIR(status.st_mode)) {
        error = "it is a folder";
        return nullptr;
    }
    return file;
}

ScriptFile::ScriptFile(int descriptor) : buffer(descriptor, std::ios::in), stream(&buffer) {}

} // namespace hostsim
