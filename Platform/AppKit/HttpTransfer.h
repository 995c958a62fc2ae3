#pragma once
// One HTTP(S) GET into a temporary file, run to its end on the calling thread. TLS is checked
// against the system's trust store, as by the web view; no check can be turned off.

#include "NSError.h"
#include "NSURL.h"

#include <gio/gio.h>

#include <memory>
#include <optional>
#include <string>

namespace ku {

struct HttpTransferResult {
    // Set on success: a file of the caller's to remove.
    std::optional<std::string> temporaryPath;
    // Set on failure (transport, TLS, time-out, cancel); an HTTP error status is not a failure.
    std::shared_ptr<NSError> error;
};

HttpTransferResult transferToTemporaryFile(const NSURL& url, double timeoutSeconds,
                                           GCancellable* cancellable);

} // namespace ku
