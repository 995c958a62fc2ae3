/*
 * Reads and writes whole files named by file URLs with POSIX calls. filePath first turns the URL
 * into a local path. Reading loops over read until end of file. Writing either truncates the
 * destination and writes into it, or, for an atomic write, fills a temporary file in the same
 * folder and renames it over the destination. Each helper returns 0 or an errno value, and only
 * the public entry points turn that into an NSError through setError. FileDescriptor closes its
 * descriptor on every return path.
 */
#include "NSData.h"

#include <glib.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owns one descriptor. A negative value from a failed open is held as it is and never closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    // Any error from this close is lost; a caller that needs it calls close() first, which leaves
    // -1 so nothing is closed twice.
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now, so that a failing close is seen; answers errno or 0.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// The description is the system's reason alone; the caller knows which file it asked for.
void setError(std::shared_ptr<NSError>* error, int code) {
    // Callers that want no details pass a null error.
    if (error != nullptr) {
        *error = std::make_shared<NSError>(NSPOSIXErrorDomain, code, std::strerror(code));
    }
}

// Any URL that GLib cannot map to a local file name, such as one with another scheme, gives
// EINVAL.
std::optional<std::string> filePath(const NSURL& url, std::shared_ptr<NSError>* error) {
    std::unique_ptr<gchar, decltype(&g_free)> path(
        g_filename_from_uri(url.absoluteString().c_str(), nullptr, nullptr), &g_free);
    if (!path) {
        setError(error, EINVAL);
        return std::nullopt;
    }
    return std::string(path.get());
}

// write may take fewer bytes than asked, so the loop resumes at done; EINTR retries the same
// slice. Empty bytes write nothing and return 0.
int writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

// Written, synced and given its mode while it has no name (O_TMPFILE), then linked beside the
// destination and renamed over it: a process ended by a signal midway leaves no partial file.
// Where the file system has no unnamed files, a named temporary takes its place.
int openUnnamedBeside(const std::string& folder) {
    // The folder is opened with O_TMPFILE; mode 0600 holds only until fillAndSync sets 0644.
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

// Each step runs only after the one before succeeded, so the first errno is kept. fsync comes
// before any name is given, so the data is on disk before the file appears.
int fillAndSync(int fd, const std::string& bytes) {
    int failure = writeAll(fd, bytes);
    if (failure == 0 && ::fchmod(fd, 0644) != 0) {
        failure = errno;
    }
    if (failure == 0 && ::fsync(fd) != 0) {
        failure = errno;
    }
    return failure;
}

// A name for the finished file beside the destination; not derived from the destination's name,
// since one near the 255-byte limit would push the temporary's past it.
int linkBeside(int fd, const std::string& folder, std::string& linked) {
    // Linking the /proc/self/fd entry with AT_SYMLINK_FOLLOW gives the unnamed file a name. A
    // taken name fails with EEXIST and a new random suffix is tried, up to 100 times.
    const std::string source = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        gchar* suffix = g_strdup_printf("%08x", g_random_int());
        linked = folder + "/.nsdata-write." + suffix;
        g_free(suffix);
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, linked.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return 0;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

// mkostemp rewrites the XXXXXX inside temporary's buffer, so temporary ends up holding the real
// name. On failure it is cleared, so the caller never unlinks the template.
int writeNamedTemporary(const std::string& folder, const std::string& bytes, std::string& temporary) {
    temporary = folder + "/.nsdata-write.XXXXXX";
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        temporary.clear();
        return errno;
    }
    const int failure = fillAndSync(fd.get(), bytes);
    const int closeFailure = fd.close();
    return failure != 0 ? failure : closeFailure;
}

int writeAtomically(const std::string& path, const std::string& bytes) {
    // "/a/b.txt" gives folder "/a"; "b.txt" gives ".". The temporary must share the destination's
    // file system for rename to replace the destination in one step.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    std::string temporary;
    int failure = 0;
    FileDescriptor unnamed(openUnnamedBeside(folder));
    if (unnamed.get() >= 0) {
        failure = fillAndSync(unnamed.get(), bytes);
        if (failure == 0) {
            failure = linkBeside(unnamed.get(), folder, temporary);
        }
        const int closeFailure = unnamed.close();
        failure = failure != 0 ? failure : closeFailure;
    } else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
        failure = writeNamedTemporary(folder, bytes, temporary);
    } else {
        return errno; // above all: the folder is missing
    }
    // rename runs only after the link or the named temporary succeeded.
    if (failure == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = errno;
    }
    // An empty temporary means no name was made, and the unnamed file vanished when it was closed.
    if (failure != 0 && !temporary.empty()) {
        ::unlink(temporary.c_str());
    }
    return failure;
}

// The file is truncated before writing, so until the write ends a reader sees a part of it. Mode
// 0644 applies only when the file is created.
int writeInPlace(const std::string& path, const std::string& bytes) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        return errno;
    }
    const int failure = writeAll(fd.get(), bytes);
    const int closeFailure = fd.close();
    return failure != 0 ? failure : closeFailure;
}

} // namespace

// The file is read in 64 KiB chunks until read returns 0. A read error other than EINTR discards
// what was already read.
std::optional<NSData> NSData::dataWithContentsOfURL(const NSURL& url, std::shared_ptr<NSError>* error) {
    const auto path = filePath(url, error);
    if (!path) {
        return std::nullopt;
    }
    FileDescriptor fd(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        setError(error, errno);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            setError(error, errno);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return NSData(std::move(bytes));
}

bool NSData::writeToURL(const NSURL& url, NSDataWritingOptions options,
                        std::shared_ptr<NSError>* error) const {
    const auto path = filePath(url, error);
    if (!path) {
        return false;
    }
    const int failure =
        (options & NSDataWritingAtomic) != 0 ? writeAtomically(*path, bytes_) : writeInPlace(*path, bytes_);
    if (failure != 0) {
        setError(error, failure);
        return false;
    }
    return true;
}
