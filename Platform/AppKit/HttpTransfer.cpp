/*
 * Performs one blocking HTTP(S) GET with libsoup and streams the body into a temporary file that
 * has no name. transferToTemporaryFile checks the scheme and pushes a private main context. It
 * then makes a session with the timeout, builds the message, with a lenient parse as a fallback,
 * and sends it. It turns the response header into an NSHTTPURLResponse and copies the body in 64
 * KiB chunks through DownloadedFile. Each failing step returns an NSError in NSURLErrorDomain;
 * once the header has arrived, the response is returned as well. DownloadedFile owns the
 * descriptor and exposes it as a /proc/self/fd path.
 */
#include "HttpTransfer.h"

#include "GObjectPtr.h"

#include <libsoup/soup.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace ku {
namespace {

// NSURLErrorDomain codes for the failures a caller may want to tell apart.
constexpr long kURLErrorUnknown = -1;
constexpr long kURLErrorCancelled = -999;
constexpr long kURLErrorBadURL = -1000;
constexpr long kURLErrorUnsupportedURL = -1002;
constexpr long kURLErrorTimedOut = -1001;
constexpr long kURLErrorCannotCreateFile = -3000;
constexpr long kURLErrorServerCertificateUntrusted = -1202;

// Cancellation and time-out come from GIO codes. Any error in the TLS domain, whatever its code,
// is reported as an untrusted certificate, and everything else as unknown.
std::shared_ptr<NSError> urlError(const GError* error) {
    long code = kURLErrorUnknown;
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        code = kURLErrorCancelled;
    } else if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) {
        code = kURLErrorTimedOut;
    } else if (error->domain == G_TLS_ERROR) {
        code = kURLErrorServerCertificateUntrusted;
    }
    return std::make_shared<NSError>(NSURLErrorDomain, code, error->message);
}

// Frees the error on every return path. Sending and reading share one holder: each failure returns
// at once, so the error is never set twice.
struct ErrorHolder {
    GError* error = nullptr;
    ErrorHolder() = default;
    ErrorHolder(const ErrorHolder&) = delete;
    ErrorHolder& operator=(const ErrorHolder&) = delete;
    ~ErrorHolder() { g_clear_error(&error); }
};

// The transfer runs its own main context, so that it never touches the event loop of the thread
// that runs the application.
class ThreadContext {
public:
    // libsoup and GIO attach their sources to the thread-default context, so pushing a fresh one
    // keeps this transfer's sources off any other loop.
    ThreadContext() : context_(g_main_context_new()) { g_main_context_push_thread_default(context_); }
    ThreadContext(const ThreadContext&) = delete;
    ThreadContext& operator=(const ThreadContext&) = delete;
    // It is declared before the session and message in transferToTemporaryFile, so it is destroyed
    // after them, on the thread that pushed it.
    ~ThreadContext() {
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }

private:
    GMainContext* context_;
};

// The address as given; one that only a lenient reading accepts (an invalid percent escape, as a
// web page's link may hold) is sent as written, the way the web engine would request it.
GObjectPtr<SoupMessage> getMessageFor(const NSURL& url) {
    auto message = GObjectPtr<SoupMessage>::adopt(soup_message_new("GET", url.absoluteString().c_str()));
    if (message) {
        return message;
    }
    // Reached only when soup_message_new rejected the strict parse; when even the relaxed parse
    // fails, the null message is returned.
    const std::unique_ptr<GUri, decltype(&g_uri_unref)> uri(
        g_uri_parse(url.absoluteString().c_str(),
                    static_cast<GUriFlags>(SOUP_HTTP_URI_FLAGS | G_URI_FLAGS_PARSE_RELAXED), nullptr),
        &g_uri_unref);
    if (!uri) {
        return message;
    }
    const char* scheme = g_uri_get_scheme(uri.get());
    const char* host = g_uri_get_host(uri.get());
    // Only an http or https address with a host is turned into a message; anything else keeps the
    // null message, and the caller reports a bad URL.
    const bool web = g_ascii_strcasecmp(scheme, "http") == 0 || g_ascii_strcasecmp(scheme, "https") == 0;
    if (!web || host == nullptr || host[0] == '\0') {
        return message;
    }
    return GObjectPtr<SoupMessage>::adopt(soup_message_new_from_uri("GET", uri.get()));
}

// Compared before any context or session is made, so other schemes are refused at no cost.
bool isWebAddress(const NSURL& url) {
    const std::string scheme = url.scheme();
    return scheme == "http" || scheme == "https";
}

// Made without a name where the file system allows (O_TMPFILE); elsewhere named for a moment and
// unlinked at once.
int unnamedTemporaryFile(int& error) {
    const std::string folder = g_get_tmp_dir();
    // Opening the folder with O_TMPFILE creates a file with no directory entry; on file systems
    // without support the call fails, and the named fallback is used.
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
        return fd;
    }
    std::string pattern = folder + "/CFNetworkDownload_XXXXXX";
    // mkostemp fills in the XXXXXX in place, hence the writable buffer. Unlinking at once leaves
    // only the descriptor.
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    ::unlink(pattern.c_str());
    return fd;
}

// Repeated fields are joined with ", ", as HTTP allows for one field of several values.
void addHeaderField(const char* name, const char* value, gpointer fieldsPointer) {
    // The search ignores case, and the key keeps the spelling seen first. For example,
    // "Set-Cookie: a" then "set-cookie: b" give "Set-Cookie" → "a, b".
    auto& fields = *static_cast<std::map<std::string, std::string>*>(fieldsPointer);
    for (auto& field : fields) {
        if (g_ascii_strcasecmp(field.first.c_str(), name) == 0) {
            field.second += std::string(", ") + value;
            return;
        }
    }
    fields.emplace(name, value);
}

std::shared_ptr<NSHTTPURLResponse> responseOf(SoupMessage* message) {
    std::map<std::string, std::string> fields;
    soup_message_headers_foreach(soup_message_get_response_headers(message), addHeaderField, &fields);
    const std::unique_ptr<char, decltype(&g_free)> address(g_uri_to_string(soup_message_get_uri(message)),
                                                           &g_free);
    // An address that cannot be turned into a string becomes an empty URL rather than a null
    // pointer.
    return std::make_shared<NSHTTPURLResponse>(NSURL::URLFromWebEngine(address ? address.get() : ""),
                                               soup_message_get_status(message), std::move(fields));
}

} // namespace

std::shared_ptr<DownloadedFile> DownloadedFile::create(std::string& failure) {
    int error = 0;
    const int fd = unnamedTemporaryFile(error);
    if (fd < 0) {
        failure = std::strerror(error);
        return nullptr;
    }
    return std::make_shared<DownloadedFile>(fd);
}

DownloadedFile::~DownloadedFile() {
    ::close(fd_);
}

// Loops over short writes and retries on EINTR. For example, 65536 bytes with a first write of
// 40000 leaves 25536 for the next write.
int DownloadedFile::append(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// Opens only inside this process, and only while fd_ is still open.
std::string DownloadedFile::path() const {
    return "/proc/self/fd/" + std::to_string(fd_);
}

HttpTransferResult transferToTemporaryFile(const NSURL& url, double timeoutSeconds,
                                           GCancellable* cancellable) {
    if (!isWebAddress(url)) {
        return {nullptr,
                std::make_shared<NSError>(NSURLErrorDomain, kURLErrorUnsupportedURL, "unsupported URL"),
                nullptr};
    }
    ThreadContext context;
    // A time of zero or less becomes 0, which libsoup takes as no limit; fractions are truncated,
    // so 2.9 gives 2. The same value bounds idle connections.
    const auto timeout = static_cast<guint>(timeoutSeconds > 0 ? timeoutSeconds : 0);
    auto session = GObjectPtr<SoupSession>::adopt(
        soup_session_new_with_options("timeout", timeout, "idle-timeout", timeout, nullptr));
    auto message = getMessageFor(url);
    if (!message) {
        return {nullptr, std::make_shared<NSError>(NSURLErrorDomain, kURLErrorBadURL, "unsupported URL"),
                nullptr};
    }
    ErrorHolder error;
    // Blocks until the response header has arrived. An HTTP error status still yields a body
    // stream, so it is not treated as a failure here.
    auto body = GObjectPtr<GInputStream>::adopt(
        soup_session_send(session.get(), message.get(), cancellable, &error.error));
    if (!body) {
        return {nullptr, urlError(error.error), nullptr};
    }
    // Built before the file is made, so a failure to create the file still returns the response.
    const auto response = responseOf(message.get());
    std::string failure;
    auto file = DownloadedFile::create(failure);
    if (!file) {
        return {nullptr, std::make_shared<NSError>(NSURLErrorDomain, kURLErrorCannotCreateFile, failure),
                response};
    }
    char buffer[65536];
    for (;;) {
        // The cancellable is checked on each read, so a cancel takes effect between chunks.
        const gssize got = g_input_stream_read(body.get(), buffer, sizeof buffer, cancellable, &error.error);
        if (got < 0) {
            return {nullptr, urlError(error.error), response};
        }
        if (got == 0) {
            break;
        }
        if (const int writeError = file->append(buffer, static_cast<std::size_t>(got)); writeError != 0) {
            return {nullptr,
                    std::make_shared<NSError>(NSURLErrorDomain, kURLErrorCannotCreateFile,
                                              std::strerror(writeError)),
                    response};
        }
    }
    // The whole body is already in the file, so an error on closing is ignored.
    g_input_stream_close(body.get(), nullptr, nullptr);
    return {file, nullptr, response};
}

} // namespace ku
