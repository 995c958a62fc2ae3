// A confirmed download: where the file goes, what is printed, and what is refused.

#include "Downloader.h"
#include "Files.h"
#include "ScopedVariable.h"
#include "StreamCapture.h"
#include "TestFolder.h"
#include "Threads.h"
#include "TinyHttpServer.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace {

using testsupport::ScopedVariable;
using testsupport::StreamCapture;

using testsupport::filesBelow;
using testsupport::readFile;
using testsupport::TestFolder;
using testsupport::writeFile;

using namespace std::chrono_literals;

// The folder is written without a leading slash. A leading slash would make std::filesystem's
// operator/ replace the whole home path, and filesBelow's names are compared relative to
// Documents.
const std::string kBuildupFolderInDocuments = "GRAPHISOFT/ARCHICAD 22/Add-Ons/Kavrel-Uston/buildups";

// Tells when the platform has made the last call of a download: nothing is printed after it.
class WatchedDownloader : public Downloader {
public:
    using Downloader::Downloader;
    // The real handler runs first and the flag is set only after it. A test that waits for
    // completed() has therefore already captured everything the handler printed.
    void URLSessionTaskDidCompleteWithError(const std::shared_ptr<NSURLSession>& session,
                                            const std::shared_ptr<NSURLSessionTask>& task,
                                            const std::shared_ptr<NSError>& error) override {
        Downloader::URLSessionTaskDidCompleteWithError(session, task, error);
        completed_.store(true);
    }
    bool completed() const { return completed_.load(); }

private:
    // The flag is atomic because it is set on the session's queue and read by the waiting test
    // thread.
    std::atomic<bool> completed_{false};
};

// Every test runs under a home folder of its own.
class DownloaderTest : public ::testing::Test {
protected:
    // HOME points at home_ for the whole test, so this is where a download is expected to land.
    std::filesystem::path buildupFolder() const { return home_ / "Documents" / kBuildupFolderInDocuments; }
    void makeBuildupFolder() const { std::filesystem::create_directories(buildupFolder()); }

    // What the Downloader prints when the platform hands it a finished download of link.
    std::string finish(const std::string& link, const std::string& body) {
        // The body is written to the file the handler is told the download finished at. Each call
        // reuses the same name, so a second finish overwrites the first body.
        const auto location = downloads_ / "CFNetworkDownload_test.tmp";
        writeFile(location, body);
        return finishAt(link, NSURL::fileURLWithPath(location.string()));
    }
    std::string finishAt(const std::string& link, const NSURL& location) {
        // A fresh Downloader is made for each call. The handler is called directly with a null
        // session and task, so only the link and the file location reach it.
        const auto downloader = std::make_shared<Downloader>(std::make_shared<NSString>(link));
        downloader->setUrl(NSURL::URLWithString(link));
        // Capture starts before the call and stops after it, so the returned text is exactly what
        // this one call printed to standard output.
        StreamCapture capture(STDOUT_FILENO);
        downloader->URLSessionDownloadTaskDidFinishDownloadingToURL(nullptr, nullptr, location);
        return capture.stop();
    }
    std::string fileURLOf(const std::filesystem::path& path) const {
        // absoluteString percent-encodes the path, so the space in "ARCHICAD 22" appears as %20,
        // as the printed location is expected to.
        return NSURL::fileURLWithPath(path.string()).absoluteString();
    }

    TestFolder home_;
    TestFolder downloads_;
    // Declared after home_, so the folder exists before HOME names it. Members are destroyed in
    // reverse order, so HOME is given back before the folder is removed.
    ScopedVariable homeVariable_{"HOME", home_.path().string()};
};

TEST_F(DownloaderTest, SavesIntoTheBuildupFolderAndPrintsWhere) {
    makeBuildupFolder();
    const std::string output =
        finish("https://h/download/ExportRevitFile/Innenwand.txt?x=1", "*cDWB*\tInnenwand\n");
    const auto destination = buildupFolder() / "Innenwand.txt";
    // The output is a download1 line followed by the destination's file URL, each ending in a line
    // feed.
    EXPECT_EQ(output, "download1\n" + fileURLOf(destination) + "\n");
    EXPECT_NE(output.find("ARCHICAD%2022"), std::string::npos);
    EXPECT_EQ(readFile(destination), "*cDWB*\tInnenwand\n");
    // A single entry also shows that no temporary file was left beside the destination.
    EXPECT_EQ(filesBelow(home_ / "Documents"),
              std::vector<std::string>{kBuildupFolderInDocuments + "/Innenwand.txt"});
}

TEST_F(DownloaderTest, ASecondDownloadReplacesTheFile) {
    makeBuildupFolder();
    // The first body is the longer one, so a replacement that kept the old file's tail would show
    // when the file is read.
    finish("https://h/ExportRevitFile/Wand.txt", "first, and longer than the second\n");
    const std::string output = finish("https://h/ExportRevitFile/Wand.txt", "second\n");
    // Only the first 10 characters, the download1 line, are checked for the second call.
    EXPECT_EQ(output.substr(0, 10), "download1\n");
    EXPECT_EQ(readFile(buildupFolder() / "Wand.txt"), "second\n");
    EXPECT_EQ(filesBelow(home_ / "Documents"),
              std::vector<std::string>{kBuildupFolderInDocuments + "/Wand.txt"});
}

// The write goes through a temporary file beside the destination; its name must fit as well.
TEST_F(DownloaderTest, AFileNameOfTheLongestLengthIsSaved) {
    makeBuildupFolder();
    // 251 W's plus ".txt" make 255 characters, the longest name most Linux file systems allow. The
    // temporary file written beside it must not need a longer name.
    const std::string name = std::string(251, 'W') + ".txt";
    ASSERT_EQ(name.size(), 255U);
    const std::string output = finish("https://h/ExportRevitFile/" + name + "?id=1", "body\n");
    EXPECT_EQ(output, "download1\n" + fileURLOf(buildupFolder() / name) + "\n");
    EXPECT_EQ(readFile(buildupFolder() / name), "body\n");
    EXPECT_EQ(filesBelow(home_ / "Documents"),
              std::vector<std::string>{kBuildupFolderInDocuments + "/" + name});
}

// The viewer makes no folder: without one on the way, the download is refused with the reason.
TEST_F(DownloaderTest, AMissingFolderRefusesTheDownloadSaysWhyAndMakesNothing) {
    std::filesystem::create_directories(home_ / "Documents");
    // In the first case HOME keeps the test's home, where Documents exists but the buildup folder
    // does not. In the second, ScopedVariable is given no value for HOME, and the refusal says
    // there is no Documents folder.
    const struct {
        const char* missing;
        std::optional<std::string> home;
        std::string output;
    } cases[] = {
        {"the buildup folder", home_.string(),
         "Download not saved to " + (buildupFolder() / "Wand.txt").string() +
             ": No such file or directory\n"},
        {"the Documents folder", std::nullopt, "Download not saved: there is no Documents folder.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        // This ScopedVariable overrides the fixture's HOME for one case and gives it back at the
        // end of the loop body.
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(finish("https://h/ExportRevitFile/Wand.txt", "body\n"), c.output);
        // Documents exists in both cases, and nothing may be made under it, not even the
        // GRAPHISOFT folder at the top of the path.
        EXPECT_TRUE(filesBelow(home_ / "Documents").empty());
        EXPECT_FALSE(std::filesystem::exists(home_ / "Documents/GRAPHISOFT"));
    }
}

TEST_F(DownloaderTest, UnsafeFileNamesAreRefusedAndNothingIsWritten) {
    makeBuildupFolder();
    // These links encode a separator, decode to "..", hold a NUL byte, or have only the root path
    // and so no file name. Each is refused the same way.
    const char* links[] = {"https://h/ExportRevitFile/..%2F..%2F..%2Fescaped.txt",
                           "https://h/ExportRevitFile/..", "https://h/ExportRevitFile/%2E%2E",
                           "https://h/ExportRevitFile/a%00b", "https://h/?exportrevitfile=1"};
    for (const char* link : links) {
        const std::string output = finish(link, "body\n");
        // The refusal names the buildup folder, not the name that was refused.
        EXPECT_EQ(output, "Download not saved: the link names no file that may be written into " +
                              buildupFolder().string() + ".\n")
            << link;
    }
    EXPECT_TRUE(filesBelow(home_ / "Documents").empty());
}

TEST_F(DownloaderTest, AnUnreadableDownloadIsNotReportedAsArrived) {
    makeBuildupFolder();
    // gone.tmp is never written, so reading the download fails with "No such file or directory".
    const std::string output = finishAt("https://h/ExportRevitFile/Wand.txt",
                                        NSURL::fileURLWithPath((downloads_ / "gone.tmp").string()));
    // No download1 line is printed: arrival is reported only after the file was read and saved.
    EXPECT_EQ(output, "Download not saved: the downloaded file cannot be read: No such file or directory\n");
    EXPECT_TRUE(filesBelow(home_ / "Documents").empty());
}

TEST_F(DownloaderTest, ACompletedTaskReportsOnlyAnError) {
    // A null argument suffices here, because only the completion handler is called.
    const auto downloader = std::make_shared<Downloader>(nullptr);
    StreamCapture capture(STDOUT_FILENO);
    // A completion with no error prints nothing. Only the second call, carrying an error, prints
    // its description.
    downloader->URLSessionTaskDidCompleteWithError(nullptr, nullptr, nullptr);
    downloader->URLSessionTaskDidCompleteWithError(
        nullptr, nullptr, std::make_shared<NSError>(NSURLErrorDomain, -1004, "Could not connect to server"));
    EXPECT_EQ(capture.stop(), "Download completed with error: Could not connect to server\n");
}

// The whole road through the platform's URL session, over plain HTTP.
TEST_F(DownloaderTest, DownloadRunsInTheBackgroundAndSavesTheBody) {
    makeBuildupFolder();
    TinyHttpServer server("*cDWB*\tDecke\n");
    // The query id=7 must reach the server unchanged, as the request line check below shows.
    const auto link = NSURL::URLWithString(server.url("/download/ExportRevitFile/Decke.txt?id=7"));
    ASSERT_TRUE(link);
    StreamCapture capture(STDOUT_FILENO);
    std::make_shared<Downloader>(std::make_shared<NSString>(link->absoluteString()))->download(*link);
    // "download2" is printed once the task is resumed, the rest from the session's queue: the two
    // may interleave either way.
    const std::string saved = "download1\n" + fileURLOf(buildupFolder() / "Decke.txt") + "\n";
    // 10 is the length of "download2\n", so the wait ends once that line and both saved lines have
    // all been captured.
    const bool finished =
        testsupport::waitUntil([&] { return capture.text().size() == saved.size() + 10; }, 10s);
    const std::string output = capture.stop();
    EXPECT_TRUE(finished) << output;
    EXPECT_TRUE(output == "download2\n" + saved || output == saved + "download2\n") << output;
    EXPECT_EQ(readFile(buildupFolder() / "Decke.txt"), "*cDWB*\tDecke\n");
    // Exactly one GET request is made, carrying the link's path and query unchanged.
    EXPECT_EQ(server.requestLines(),
              std::vector<std::string>{"GET /download/ExportRevitFile/Decke.txt?id=7 HTTP/1.1"});
}

// Only a successful answer is the buildup file: a refused export link's body is the server's error
// page, which must not take the place of the file the person already has.
TEST_F(DownloaderTest, OnlyASuccessfulAnswerReplacesTheBuildupFile) {
    makeBuildupFolder();
    const auto destination = buildupFolder() / "Wand.txt";
    const std::string earlier = "*cDWB*\tWand, downloaded before\n";
    const std::string buildup = "*cDWB*\tWand, downloaded now\n";
    const std::string errorPage = "<html><body><h1>Error</h1></body></html>\n";
    const std::string saved = "download1\n" + fileURLOf(destination) + "\n";
    // 200 and 299 are both in the 2xx range and save the body. 300, 404 and 500 print their status
    // line as an error and leave the earlier file untouched.
    const struct {
        const char* status;
        std::string body;
        std::string output;
        std::string file;
    } cases[] = {
        {"200 OK", buildup, saved, buildup},
        {"299 Unusual", buildup, saved, buildup},
        {"300 Multiple Choices", errorPage, "Download completed with error: HTTP 300 Multiple Choices\n",
         earlier},
        {"404 Not Found", errorPage, "Download completed with error: HTTP 404 Not Found\n", earlier},
        {"500 Internal Server Error", errorPage,
         "Download completed with error: HTTP 500 Internal Server Error\n", earlier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Each case starts with the earlier file in place, so a kept file can be told apart from a
        // replaced one.
        writeFile(destination, earlier);
        TinyHttpServer server(c.body, c.status);
        const auto link = NSURL::URLWithString(server.url("/ExportRevitFile/Wand.txt?id=4"));
        ASSERT_TRUE(link);
        StreamCapture capture(STDOUT_FILENO);
        // An error case prints a single line, and only completed() tells that nothing more will
        // follow, so the watched subclass is used.
        const auto downloader = std::make_shared<WatchedDownloader>(nullptr);
        downloader->download(*link);
        const bool completed = testsupport::waitUntil([&] { return downloader->completed(); }, 10s);
        std::string output = capture.stop();
        ASSERT_TRUE(completed) << output;
        // "download2" comes from this thread, the rest from the session's queue, in either order.
        const auto started = output.find("download2\n");
        ASSERT_NE(started, std::string::npos) << output;
        // Removing the 10 characters of "download2\n", wherever they fell, leaves only what the
        // session's queue printed.
        output.erase(started, 10);
        EXPECT_EQ(output, c.output);
        EXPECT_EQ(readFile(destination), c.file);
        // Still only Wand.txt exists, so the error page was not written to any other file either.
        EXPECT_EQ(filesBelow(home_ / "Documents"),
                  std::vector<std::string>{kBuildupFolderInDocuments + "/Wand.txt"});
    }
}

TEST_F(DownloaderTest, AFailedDownloadPrintsTheErrorAndNothingElse) {
    makeBuildupFolder();
    const auto link = NSURL::URLWithString("http://127.0.0.1:" + std::to_string(closedLoopbackPort()) +
                                           "/ExportRevitFile/x.txt");
    ASSERT_TRUE(link);
    StreamCapture capture(STDOUT_FILENO);
    std::make_shared<Downloader>(nullptr)->download(*link);
    const bool failed = testsupport::waitUntil(
        [&] { return capture.text().find("Download completed with error: ") != std::string::npos; }, 10s);
    const std::string output = capture.stop();
    EXPECT_TRUE(failed) << output;
    // download2 is still printed, because the task was started even though it then failed.
    EXPECT_NE(output.find("download2\n"), std::string::npos);
    // No download1 line: a failed task saves nothing.
    EXPECT_EQ(output.find("download1"), std::string::npos);
    EXPECT_TRUE(filesBelow(home_ / "Documents").empty());
}

// An export link of any other scheme is never fetched: a confirmed ftp link once went out as an
// HTTP request to port 21.
TEST_F(DownloaderTest, OnlyWebAddressesAreFetched) {
    makeBuildupFolder();
    TinyHttpServer server("*cDWB*\tDecke\n");
    const std::string port = std::to_string(server.port());
    // ftp and gopher point at the live server's port, so any request that went out would appear in
    // requestLines. The file link names a file that exists, so a read would succeed if one were
    // tried.
    for (const std::string& text : {"ftp://127.0.0.1:" + port + "/exportRevitFile/x.txt",
                                    "file://" + (home_ / "exportRevitFile.txt").string(),
                                    "gopher://127.0.0.1:" + port + "/exportRevitFile/x.txt"}) {
        // Rewritten each round so the file link always names an existing file.
        writeFile(home_ / "exportRevitFile.txt", "a local file\n");
        const auto link = NSURL::URLWithString(text);
        ASSERT_TRUE(link) << text;
        StreamCapture capture(STDOUT_FILENO);
        std::make_shared<Downloader>(nullptr)->download(*link);
        const bool failed = testsupport::waitUntil(
            [&] { return capture.text().find("Download completed with error: ") != std::string::npos; }, 10s);
        const std::string output = capture.stop();
        EXPECT_TRUE(failed) << text << "\n" << output;
        // The refusal arrives through the same completion path as a network error, with the
        // description "unsupported URL".
        EXPECT_NE(output.find("Download completed with error: unsupported URL\n"), std::string::npos)
            << output;
        EXPECT_EQ(output.find("download1"), std::string::npos) << output;
    }
    // Across all three links, the server received no request at all.
    EXPECT_TRUE(server.requestLines().empty());
    EXPECT_TRUE(filesBelow(home_ / "Documents").empty());
}

// Each download's session keeps no thread once it has ended, although the session itself is never
// let go; nor the stack of one that ended without being joined.
TEST_F(DownloaderTest, FinishedDownloadsLeaveNoThreadBehind) {
    makeBuildupFolder();
    TinyHttpServer server("*cDWB*\tDecke\n");
    StreamCapture capture(STDOUT_FILENO);
    // Counts the "download1\n" markers captured so far, one per saved download. Each search starts
    // one character past the previous match.
    const auto saved = [&] {
        const std::string text = capture.text();
        std::size_t count = 0;
        for (auto at = text.find("download1\n"); at != std::string::npos;
             at = text.find("download1\n", at + 1)) {
            ++count;
        }
        return count;
    };
    // The first download starts what the process keeps for all of them (the platform's worker
    // threads); the count after it is the one to come back to.
    const auto first = NSURL::URLWithString(server.url("/ExportRevitFile/Decke.txt"));
    ASSERT_TRUE(first);
    std::make_shared<Downloader>(nullptr)->download(*first);
    ASSERT_TRUE(testsupport::waitUntil([&] { return saved() == 1; }, 10s)) << capture.text();
    // The baselines are taken after the first download, so the platform's lasting worker threads
    // are already included in them.
    const std::size_t before = testsupport::threadCount();
    const std::size_t stacksBefore = testsupport::threadStackMappings();
    constexpr std::size_t downloads = 20;
    for (std::size_t i = 0; i < downloads; ++i) {
        const auto link =
            NSURL::URLWithString(server.url("/ExportRevitFile/Decke" + std::to_string(i) + ".txt"));
        ASSERT_TRUE(link);
        // All 20 downloads are started without waiting, each with its own Downloader.
        std::make_shared<Downloader>(nullptr)->download(*link);
    }
    // 21 markers are expected: the first download plus the twenty that follow.
    const bool allSaved = testsupport::waitUntil([&] { return saved() == downloads + 1; }, 30s);
    const std::string output = capture.stop();
    ASSERT_TRUE(allSaved) << output;
    // Threads may exit a little after the last save, so the count is polled. If it never drops
    // back, threadNames is added to the failure message.
    EXPECT_TRUE(testsupport::waitUntil([&] { return testsupport::threadCount() <= before; }, 30s))
        << testsupport::threadCount() << " threads, " << before << " before the downloads"
        << testsupport::threadNames();
    // The C library keeps up to 40 MiB of joined threads' stacks for the next threads it starts.
    const std::size_t reusable = (std::size_t{40} << 20U) / testsupport::defaultStackSize();
    // threadStackMappings counts live, unjoined and cached stacks alike. Only growth beyond the
    // cache allowance therefore shows stacks left behind.
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return testsupport::threadStackMappings() <= stacksBefore + reusable; }, 30s))
        << testsupport::threadStackMappings() << " thread stacks mapped, " << stacksBefore
        << " before the downloads";
}

} // namespace
