#pragma once
// One background download of a buildup file into the buildup folder. The URL session it starts
// holds it as its delegate, and, never invalidated, keeps it until the process ends.

#include <Cocoa.h>

#include <memory>
#include <mutex>
#include <optional>

class Downloader : public NSObject, public NSURLSessionDownloadDelegate {
public:
    explicit Downloader(std::shared_ptr<NSObject> yourOwnObject);
    Downloader() = delete;

    // Written by download() on the main thread, read by the session callbacks on the session's queue.
    std::optional<NSURL> url() const;
    void setUrl(std::optional<NSURL> url);
    // Kept for whoever made the download; nothing reads it.
    std::shared_ptr<NSObject> yourOwnObject() const;
    void setYourOwnObject(std::shared_ptr<NSObject> object);

    // Copies the downloaded file into the buildup folder.
    void URLSessionDownloadTaskDidFinishDownloadingToURL(
        const std::shared_ptr<NSURLSession>& session,
        const std::shared_ptr<NSURLSessionDownloadTask>& downloadTask, const NSURL& location) override;
    // Reports a download that failed.
    void URLSessionTaskDidCompleteWithError(const std::shared_ptr<NSURLSession>& session,
                                            const std::shared_ptr<NSURLSessionTask>& task,
                                            const std::shared_ptr<NSError>& error) override;
    // Starts the download in the background; on the main thread.
    void download(const NSURL& url);

private:
    mutable std::mutex mutex_;
    std::optional<NSURL> url_;
    std::shared_ptr<NSObject> yourOwnObject_;
};
