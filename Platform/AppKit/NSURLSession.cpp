/*
 * Runs download tasks for sessions that a process-wide registry keeps alive until exit. resume
 * moves a task from suspended to running and calls start. start queues a block on the transfer
 * queue that downloads to a temporary file, stores the response and hands the result to deliver.
 * deliver queues the delegate callbacks on the delegate queue. All transfers of a session share
 * one GCancellable, which shutDown cancels before it drops the queues.
 */
#include "NSURLSession.h"

#include "HttpTransfer.h"

#include <gio/gio.h>

#include <vector>

// One cancellable for every transfer of the session: cancelling it ends the session's work.
struct NSURLSession::Cancellable {
    // The cancellable is made with the session and unreffed only in the destructor, so a transfer,
    // which holds the session while it runs, always has a live pointer.
    GCancellable* cancellable = g_cancellable_new();
    Cancellable() = default;
    // Copying is deleted so two owners never unref the same GCancellable.
    Cancellable(const Cancellable&) = delete;
    Cancellable& operator=(const Cancellable&) = delete;
    ~Cancellable() { g_object_unref(cancellable); }
};

namespace {

// The live sessions: none is ever invalidated, so each one lives until the process ends, when its
// transfers are cancelled and its threads joined.
class SessionRegistry {
public:
    static SessionRegistry& shared() {
        // A function-local static is built on first use and destroyed at process exit, which is
        // when every registered session is shut down.
        static SessionRegistry registry;
        return registry;
    }
    void add(std::shared_ptr<NSURLSession> session) {
        std::lock_guard<std::mutex> lock(mutex_);
        // This strong reference is what keeps each session, and so its delegate, alive until exit.
        sessions_.push_back(std::move(session));
    }
    SessionRegistry() = default;
    SessionRegistry(const SessionRegistry&) = delete;
    SessionRegistry& operator=(const SessionRegistry&) = delete;
    ~SessionRegistry() {
        std::vector<std::shared_ptr<NSURLSession>> sessions;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            sessions.swap(sessions_);
        }
        for (const auto& session : sessions) {
            // Each session's destructor later calls shutDown again; that call finds both queues
            // already null and only cancels an already cancelled GCancellable.
            session->shutDown();
        }
    }

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<NSURLSession>> sessions_;
};

} // namespace

std::shared_ptr<NSURLSessionConfiguration> NSURLSessionConfiguration::defaultSessionConfiguration() {
    return std::make_shared<NSURLSessionConfiguration>();
}

std::shared_ptr<NSURLSessionConfiguration>
NSURLSessionConfiguration::backgroundSessionConfigurationWithIdentifier(std::string identifier) {
    auto configuration = std::make_shared<NSURLSessionConfiguration>();
    // Only the identifier differs from the default configuration.
    configuration->identifier_ = std::move(identifier);
    return configuration;
}

NSURLSessionTask::NSURLSessionTask(std::weak_ptr<NSURLSession> session, NSURLRequest request,
                                   unsigned long identifier)
    : session_(std::move(session)), request_(std::move(request)), identifier_(identifier) {}

std::shared_ptr<NSURLResponse> NSURLSessionTask::response() const {
    std::lock_guard<std::mutex> lock(responseMutex_);
    return response_;
}

void NSURLSessionTask::setResponse(std::shared_ptr<NSURLResponse> response) {
    std::lock_guard<std::mutex> lock(responseMutex_);
    response_ = std::move(response);
}

void NSURLSessionTask::resume() {
    NSURLSessionTaskState expected = NSURLSessionTaskStateSuspended;
    // The compare-and-swap lets only one caller move a task from suspended to running, so a second
    // resume, or a resume of a completed task, starts no second transfer.
    if (!state_.compare_exchange_strong(expected, NSURLSessionTaskStateRunning)) {
        return;
    }
    // If the session is gone, the task is left in the running state and never transfers.
    if (auto session = session_.lock()) {
        session->start(self<NSURLSessionTask>());
    }
}

std::shared_ptr<NSURLSession>
NSURLSession::sessionWithConfiguration(std::shared_ptr<NSURLSessionConfiguration> configuration,
                                       std::shared_ptr<NSURLSessionDelegate> delegate,
                                       std::shared_ptr<NSOperationQueue> delegateQueue) {
    // For sessions made here, a null configuration falls back to the default one, so
    // configuration_ is never null and start can read it unchecked.
    if (!configuration) {
        configuration = NSURLSessionConfiguration::defaultSessionConfiguration();
    }
    auto session = std::make_shared<NSURLSession>(std::move(configuration), std::move(delegate),
                                                  std::move(delegateQueue));
    // Registering keeps the session alive even when the caller drops its pointer.
    SessionRegistry::shared().add(session);
    return session;
}

NSURLSession::NSURLSession(std::shared_ptr<NSURLSessionConfiguration> configuration,
                           std::shared_ptr<NSURLSessionDelegate> delegate,
                           std::shared_ptr<NSOperationQueue> delegateQueue)
    : configuration_(std::move(configuration)), delegate_(std::move(delegate)),
      delegateQueue_(delegateQueue ? std::move(delegateQueue)
                                   : std::make_shared<NSOperationQueue>("NSURLSession delegate queue")),
      cancellable_(std::make_unique<Cancellable>()),
      transferQueue_(std::make_unique<NSOperationQueue>("NSURLSession transfers")) {}

NSURLSession::~NSURLSession() {
    shutDown();
}

void NSURLSession::shutDown() {
    // Cancelling before the transfer queue goes away lets a transfer that watches the shared
    // cancellable end early.
    g_cancellable_cancel(cancellable_->cancellable);
    // Once this is null, start ignores any task resumed afterwards.
    transferQueue_.reset();
    // The delegate queue is the session's own unless it was given; waiting for it from one of its
    // own blocks would never end.
    if (delegateQueue_ && !delegateQueue_->isCurrent()) {
        // When this step is skipped the queue is kept, and deliver can still post to it.
        delegateQueue_.reset();
    }
}

std::shared_ptr<NSURLSessionDownloadTask> NSURLSession::downloadTaskWithURL(const NSURL& url) {
    // fetch_add returns the old value, so the first task gets 1, the next 2, and so on, with no
    // repeats across threads. The task holds the session only weakly.
    return std::make_shared<NSURLSessionDownloadTask>(self<NSURLSession>(), NSURLRequest(url),
                                                      nextTaskIdentifier_.fetch_add(1));
}

void NSURLSession::start(const std::shared_ptr<NSURLSessionTask>& task) {
    if (!transferQueue_) {
        return;
    }
    // The block holds the session weakly, so a queued transfer does not keep the session alive; it
    // holds the task strongly until the block ends.
    std::weak_ptr<NSURLSession> weakSelf = self<NSURLSession>();
    transferQueue_->addOperationWithBlock([weakSelf, task] {
        const auto session = weakSelf.lock();
        if (!session) {
            return;
        }
        // downloadTaskWithURL always builds the request from a URL, so the optional is set for
        // tasks made there.
        const auto& url = task->originalRequest().URL();
        auto result = ku::transferToTemporaryFile(*url, session->configuration_->timeoutIntervalForRequest(),
                                                  session->cancellable_->cancellable);
        // The response is stored before deliver queues the callbacks, so both delegate calls can
        // read task->response().
        task->setResponse(std::move(result.response));
        session->deliver(task, std::move(result.file), result.error);
    });
}

void NSURLSession::deliver(const std::shared_ptr<NSURLSessionTask>& task,
                           std::shared_ptr<ku::DownloadedFile> file, const std::shared_ptr<NSError>& error) {
    std::weak_ptr<NSURLSession> weakSelf = self<NSURLSession>();
    // The file goes with the block: once the delegate has been called, nothing of it is left.
    auto finish = [weakSelf, task, file = std::move(file), error] {
        const auto session = weakSelf.lock();
        if (!session) {
            return;
        }
        // dynamic_cast finds which callbacks the delegate implements; with a null delegate both
        // casts give null, and only the state changes.
        auto* downloadDelegate = dynamic_cast<NSURLSessionDownloadDelegate*>(session->delegate_.get());
        auto downloadTask = std::dynamic_pointer_cast<NSURLSessionDownloadTask>(task);
        // The finish callback runs only when a file came back, the delegate handles downloads and
        // the task is a download task; otherwise the task goes straight to completion.
        if (file && downloadDelegate != nullptr && downloadTask) {
            downloadDelegate->URLSessionDownloadTaskDidFinishDownloadingToURL(
                session, downloadTask, NSURL::fileURLWithPath(file->path()));
        }
        // The state is set before the completion callback, so the delegate already sees the task
        // as completed there.
        task->state_.store(NSURLSessionTaskStateCompleted);
        if (auto* taskDelegate = dynamic_cast<NSURLSessionTaskDelegate*>(session->delegate_.get())) {
            taskDelegate->URLSessionTaskDidCompleteWithError(session, task, error);
        }
    };
    // After shutDown has dropped the delegate queue, the block is discarded and neither callback
    // runs.
    if (delegateQueue_) {
        delegateQueue_->addOperationWithBlock(std::move(finish));
    }
}
