#pragma once
// URL sessions for background downloads. A session runs its transfers off the main thread and
// calls its delegate on its delegate queue: a serial queue of its own unless one is given. The
// session holds its delegate until it is invalidated; a session that is never invalidated lives,
// with its delegate, until the process ends.

#include "NSError.h"
#include "NSObject.h"
#include "NSOperationQueue.h"
#include "NSURL.h"
#include "NSURLRequest.h"
#include "NSURLResponse.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class NSURLSession;
class NSURLSessionTask;
namespace ku {
class DownloadedFile;
}
class NSURLSessionDownloadTask;

class NSURLSessionConfiguration : public NSObject {
public:
    static std::shared_ptr<NSURLSessionConfiguration> defaultSessionConfiguration();
    static std::shared_ptr<NSURLSessionConfiguration>
    backgroundSessionConfigurationWithIdentifier(std::string identifier);

    const std::optional<std::string>& identifier() const { return identifier_; }
    NSTimeInterval timeoutIntervalForRequest() const { return timeoutIntervalForRequest_; }
    void setTimeoutIntervalForRequest(NSTimeInterval seconds) { timeoutIntervalForRequest_ = seconds; }

private:
    std::optional<std::string> identifier_;
    NSTimeInterval timeoutIntervalForRequest_ = NSURLRequestDefaultTimeoutInterval;
};

class NSURLSessionDelegate {
public:
    virtual ~NSURLSessionDelegate() = default;
};

class NSURLSessionTaskDelegate : public NSURLSessionDelegate {
public:
    // The task ended: error is null on success (then any finish callback came first).
    virtual void URLSessionTaskDidCompleteWithError(const std::shared_ptr<NSURLSession>& session,
                                                    const std::shared_ptr<NSURLSessionTask>& task,
                                                    const std::shared_ptr<NSError>& error) {
        (void)session;
        (void)task;
        (void)error;
    }
};

class NSURLSessionDownloadDelegate : public NSURLSessionTaskDelegate {
public:
    // The body is in the file at location, which is removed when this returns.
    virtual void URLSessionDownloadTaskDidFinishDownloadingToURL(
        const std::shared_ptr<NSURLSession>& session,
        const std::shared_ptr<NSURLSessionDownloadTask>& downloadTask, const NSURL& location) = 0;
};

enum NSURLSessionTaskState : int {
    NSURLSessionTaskStateRunning = 0,
    NSURLSessionTaskStateSuspended = 1,
    NSURLSessionTaskStateCanceling = 2,
    NSURLSessionTaskStateCompleted = 3,
};

class NSURLSessionTask : public NSObject {
public:
    NSURLSessionTask(std::weak_ptr<NSURLSession> session, NSURLRequest request, unsigned long identifier);

    // Starts a suspended task; does nothing to one that already started.
    void resume();
    const NSURLRequest& originalRequest() const { return request_; }
    unsigned long taskIdentifier() const { return identifier_; }
    NSURLSessionTaskState state() const { return state_.load(); }
    // The server's answer (for a web address an NSHTTPURLResponse); null for a task that got none.
    // Set once the transfer is over, before the delegate hears of the body or of the end.
    std::shared_ptr<NSURLResponse> response() const;

private:
    friend class NSURLSession;
    void setResponse(std::shared_ptr<NSURLResponse> response);

    std::weak_ptr<NSURLSession> session_;
    const NSURLRequest request_;
    const unsigned long identifier_;
    std::atomic<NSURLSessionTaskState> state_{NSURLSessionTaskStateSuspended};
    // Written on the session's transfer thread, read on any.
    mutable std::mutex responseMutex_;
    std::shared_ptr<NSURLResponse> response_;
};

class NSURLSessionDownloadTask : public NSURLSessionTask {
public:
    using NSURLSessionTask::NSURLSessionTask;
};

class NSURLSession : public NSObject {
public:
    // delegateQueue may be null: the session then makes its own serial queue.
    static std::shared_ptr<NSURLSession>
    sessionWithConfiguration(std::shared_ptr<NSURLSessionConfiguration> configuration,
                             std::shared_ptr<NSURLSessionDelegate> delegate,
                             std::shared_ptr<NSOperationQueue> delegateQueue);

    std::shared_ptr<NSURLSessionDownloadTask> downloadTaskWithURL(const NSURL& url);

    const std::shared_ptr<NSURLSessionConfiguration>& configuration() const { return configuration_; }
    const std::shared_ptr<NSURLSessionDelegate>& delegate() const { return delegate_; }
    const std::shared_ptr<NSOperationQueue>& delegateQueue() const { return delegateQueue_; }

    // Cancels the transfers under way and waits for the session's threads. Called for every live
    // session when the process ends.
    void shutDown();

    NSURLSession(std::shared_ptr<NSURLSessionConfiguration> configuration,
                 std::shared_ptr<NSURLSessionDelegate> delegate,
                 std::shared_ptr<NSOperationQueue> delegateQueue);
    ~NSURLSession() override;

private:
    friend class NSURLSessionTask;
    void start(const std::shared_ptr<NSURLSessionTask>& task);
    void deliver(const std::shared_ptr<NSURLSessionTask>& task, std::shared_ptr<ku::DownloadedFile> file,
                 const std::shared_ptr<NSError>& error);

    const std::shared_ptr<NSURLSessionConfiguration> configuration_;
    const std::shared_ptr<NSURLSessionDelegate> delegate_;
    std::shared_ptr<NSOperationQueue> delegateQueue_;
    std::atomic<unsigned long> nextTaskIdentifier_{1};
    struct Cancellable;
    std::unique_ptr<Cancellable> cancellable_;
    // Declared last, so it stops first: a running transfer may still hand its result to the
    // delegate queue.
    std::unique_ptr<NSOperationQueue> transferQueue_;
};
