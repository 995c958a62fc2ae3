#pragma once
// One HTTP(S) GET into a temporary file, run to its end on the calling thread. TLS is checked
// against the system's trust store, as by the web view; no check can be turned off. Addresses of
// any other scheme are refused before anything is sent.

#include "NSError.h"
#include "NSURL.h"
#include "NSURLResponse.h"

#include <gio/gio.h>

#include <memory>
#include <optional>
#include <string>

namespace ku {

// The body, in a file of the temporary folder that has no name: a process that ends by a signal
// leaves nothing behind. It is read through `path()` while this object lives, and is gone with it.
class DownloadedFile {
public:
    // Null, with `failure` set, when no such file can be made.
    static std::shared_ptr<DownloadedFile> create(std::string& failure);
    explicit DownloadedFile(int fd) : fd_(fd) {}
    DownloadedFile(const DownloadedFile&) = delete;
    DownloadedFile& operator=(const DownloadedFile&) = delete;
    ~DownloadedFile();

    // errno of a failed write, or 0.
    int append(const char* data, std::size_t size);
    // A path that opens this file while it lives.
    std::string path() const;

private:
    int fd_;
};

struct HttpTransferResult {
    // Set on success.
    std::shared_ptr<DownloadedFile> file;
    // Set on failure (transport, TLS, time-out, cancel); an HTTP error status is not a failure: its
    // body is a file like any other, and the status is in the response.
    std::shared_ptr<NSError> error;
    // Set once the server's header has arrived, also when the body then fails.
    std::shared_ptr<NSHTTPURLResponse> response;
};

HttpTransferResult transferToTemporaryFile(const NSURL& url, double timeoutSeconds,
                                           GCancellable* cancellable);

} // namespace ku
