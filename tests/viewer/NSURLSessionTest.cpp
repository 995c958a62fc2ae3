// The platform's download session: what a task carries of the server's answer, and when.

#include "Files.h"
#include "TinyHttpServer.h"
#include "Waiting.h"

#include <Cocoa.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

using namespace std::chrono_literals;

// What the platform hands a download's delegate, as seen in each callback.
class RecordingDelegate : public NSObject, public NSURLSessionDownloadDelegate {
public:
    // Called once the body is in a file: the body is read here, inside the callback, and the
    // response the task carries at that moment is kept.
    void
    URLSessionDownloadTaskDidFinishDownloadingToURL(const std::shared_ptr<NSURLSession>&,
                                                    const std::shared_ptr<NSURLSessionDownloadTask>& task,
                                                    const NSURL& location) override {
        std::lock_guard<std::mutex> lock(mutex_);
        finishedWith_ = task->response();
        body_ = testsupport::readFile(location.path());
    }
    // Set under the same lock as the rest, with completed_ last, so a reader that sees completed
    // also sees the response and error of that moment.
    void URLSessionTaskDidCompleteWithError(const std::shared_ptr<NSURLSession>&,
                                            const std::shared_ptr<NSURLSessionTask>& task,
                                            const std::shared_ptr<NSError>& error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        completedWith_ = task->response();
        error_ = error;
        completed_ = true;
    }

    bool completed() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return completed_;
    }
    std::shared_ptr<NSURLResponse> finishedWith() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return finishedWith_;
    }
    std::shared_ptr<NSURLResponse> completedWith() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return completedWith_;
    }
    std::string body() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return body_;
    }
    std::shared_ptr<NSError> error() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return error_;
    }

private:
    // The callbacks write these fields and the test's thread reads them through the accessors; one
    // lock guards all of them.
    mutable std::mutex mutex_;
    std::shared_ptr<NSURLResponse> finishedWith_;
    std::shared_ptr<NSURLResponse> completedWith_;
    std::string body_;
    std::shared_ptr<NSError> error_;
    bool completed_ = false;
};

// Runs one download of link to its end; the delegate tells what happened.
std::shared_ptr<RecordingDelegate> download(const NSURL& link) {
    auto delegate = std::make_shared<RecordingDelegate>();
    // The delegate is shared with the session, so it stays alive for the callbacks even while the
    // test holds it too.
    const auto session = NSURLSession::sessionWithConfiguration(nullptr, delegate, nullptr);
    const auto task = session->downloadTaskWithURL(link);
    // Before resume the task has not reached the server, so it carries no response.
    EXPECT_EQ(task->response(), nullptr);
    task->resume();
    // Waits up to 10 s; on timeout the check fails but the delegate is still returned, so the
    // caller's checks report what arrived.
    EXPECT_TRUE(testsupport::waitUntil([&] { return delegate->completed(); }, 10s)) << link.absoluteString();
    // Once complete, the task's response is the very object the completion callback saw.
    EXPECT_EQ(task->response(), delegate->completedWith());
    return delegate;
}

// An error status is the server's answer like any other: its body is downloaded, no error is
// reported, and the status is in the response for the delegate to judge.
TEST(NSURLSessionTest, TheTaskCarriesTheAnswerBeforeTheBodyIsHandedOver) {
    const std::string page = "<html><body>No such buildup</body></html>\n";
    // The server answers 404 with an HTML page.
    TinyHttpServer server(page, "404 Not Found");
    const auto link = NSURL::URLWithString(server.url("/ExportRevitFile/Wand.txt?id=3"));
    ASSERT_TRUE(link);
    const auto delegate = download(*link);

    const auto response = std::dynamic_pointer_cast<NSHTTPURLResponse>(delegate->finishedWith());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->statusCode(), 404);
    EXPECT_EQ(response->URL(), link);
    // Looked up with the name in upper case, the header is still found; its value is the page's
    // length in bytes.
    EXPECT_EQ(response->valueForHTTPHeaderField("CONTENT-LENGTH"), std::to_string(page.size()));
    // The server labels even this HTML page as text/plain; allHeaderFields is looked up with the
    // name exactly as sent.
    EXPECT_EQ(response->allHeaderFields().at("Content-Type"), "text/plain");
    // Both callbacks got the same response object.
    EXPECT_EQ(delegate->completedWith(), response);
    EXPECT_EQ(delegate->body(), page);
    EXPECT_EQ(delegate->error(), nullptr);
}

TEST(NSURLSessionTest, ATaskThatGotNoAnswerHasNoResponse) {
    // Nothing answers on this port, so the connection fails before any response exists.
    const auto link = NSURL::URLWithString("http://127.0.0.1:" + std::to_string(closedLoopbackPort()) +
                                           "/ExportRevitFile/Wand.txt");
    ASSERT_TRUE(link);
    const auto delegate = download(*link);
    // A failed connection is reported as an error, unlike the 404 above.
    EXPECT_NE(delegate->error(), nullptr);
    EXPECT_EQ(delegate->completedWith(), nullptr);
    // No body arrived, so the finishing callback never ran.
    EXPECT_EQ(delegate->finishedWith(), nullptr);
}

} // namespace
