#include "Downloader.h"

#include "BuildupFolder.h"
#include "StandardOutput.h"

namespace {

// What is wrong with the server's answer, if it is an HTTP answer other than success: the body of a
// 404 or 500 is the server's error page, not the buildup file.
std::optional<std::string> refusedAnswer(const std::shared_ptr<NSURLResponse>& response) {
    const auto httpResponse = std::dynamic_pointer_cast<NSHTTPURLResponse>(response);
    if (!httpResponse || (httpResponse->statusCode() >= 200 && httpResponse->statusCode() <= 299)) {
        return std::nullopt;
    }
    return "HTTP " + std::to_string(httpResponse->statusCode()) + " " +
           NSHTTPURLResponse::localizedStringForStatusCode(httpResponse->statusCode());
}

} // namespace

Downloader::Downloader(std::shared_ptr<NSObject> yourOwnObject) : yourOwnObject_(std::move(yourOwnObject)) {}

std::optional<NSURL> Downloader::url() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return url_;
}

void Downloader::setUrl(std::optional<NSURL> url) {
    std::lock_guard<std::mutex> lock(mutex_);
    url_ = std::move(url);
}

std::shared_ptr<NSObject> Downloader::yourOwnObject() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return yourOwnObject_;
}

void Downloader::setYourOwnObject(std::shared_ptr<NSObject> object) {
    std::lock_guard<std::mutex> lock(mutex_);
    yourOwnObject_ = std::move(object);
}

// Runs on the session's queue while the downloaded file still exists; the platform removes it
// afterwards. Whatever goes wrong is said on standard output instead of "download1": the person
// must not be told a file arrived that did not. A refused answer is a failed download, said the way
// the platform's own failures are; the platform reports no error of its own for it.
void Downloader::URLSessionDownloadTaskDidFinishDownloadingToURL(
    const std::shared_ptr<NSURLSession>&, const std::shared_ptr<NSURLSessionDownloadTask>& downloadTask,
    const NSURL& location) {
    if (const auto refusal = refusedAnswer(downloadTask ? downloadTask->response() : nullptr)) {
        printLine("Download completed with error: " + *refusal);
        return;
    }
    const auto documents = NSSearchPathForDirectoriesInDomains(NSDocumentDirectory, NSUserDomainMask, true);
    if (documents.empty()) {
        printLine("Download not saved: there is no Documents folder.");
        return;
    }
    const std::string buildupFolder = documents.front() + buildupFolderInDocuments;
    const auto link = url();
    const auto fileName = link ? buildupFileName(link->lastPathComponent()) : std::nullopt;
    if (!fileName) {
        printLine("Download not saved: the link names no file that may be written into " + buildupFolder +
                  ".");
        return;
    }
    const std::string destinationPath = buildupFolder + "/" + *fileName;
    const NSURL destination = NSURL::fileURLWithPath(destinationPath);

    std::shared_ptr<NSError> error;
    const auto data = NSData::dataWithContentsOfURL(location, &error);
    if (!data) {
        printLine("Download not saved: the downloaded file cannot be read: " + error->localizedDescription());
        return;
    }
    if (!data->writeToURL(destination, NSDataWritingAtomic, &error)) {
        printLine("Download not saved to " + destinationPath + ": " + error->localizedDescription());
        return;
    }
    printLine("download1");
    printLine(destination.absoluteString());
}

void Downloader::URLSessionTaskDidCompleteWithError(const std::shared_ptr<NSURLSession>&,
                                                    const std::shared_ptr<NSURLSessionTask>&,
                                                    const std::shared_ptr<NSError>& error) {
    if (error) {
        printLine("Download completed with error: " + error->localizedDescription());
    }
}

void Downloader::download(const NSURL& url) {
    setUrl(url);
    const auto configuration =
        NSURLSessionConfiguration::backgroundSessionConfigurationWithIdentifier(url.absoluteString());
    const auto session = NSURLSession::sessionWithConfiguration(configuration, self<Downloader>(), nullptr);
    const auto task = session->downloadTaskWithURL(url);
    task->resume();
    printLine("download2");
}
