// browsePane under Xvfb against a page of the test's own, for what the simulated service's page
// does not offer: the first request's cache fields, export links with an unsafe file name and with
// an invalid percent escape, links for new windows followed with real key presses, a server the
// viewer must not trust, and the command line.

#include "Files.h"
#include "TestFolder.h"
#include "TestPageServer.h"
#include "ViewerFixture.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using testsupport::filesBelow;
using testsupport::readFile;
using testsupport::TestFolder;

using namespace std::chrono_literals;

// Opened with "#focus=ID" the page puts the keyboard on that link, so that a key press from the
// test is a person's (the web view opens new windows only for those); then it asks for "/ready".
const std::string kPage = R"(<!doctype html>
<html><head><title>Buildups</title><link rel="stylesheet" href="/style.css"></head>
<body>
<h1>Kavrel-Uston buildups</h1>
<p><a id="unsafe" href="/download/exportRevitFile/..%2F..%2Fescaped.txt">unsafe</a></p>
<p><a id="bad-escape" href="/download/exportRevitFile/Dach.txt?id=%zz">bad escape</a></p>
<p><a id="stalled" href="/download/exportRevitFile/Gross.txt">large</a></p>
<p><a id="named-target" href="https://example.org/framed" target="kavrel-info">framed</a></p>
<p><a id="file" href="file:///etc/hostname" target="_blank">local file</a></p>
<p><a id="new-window" href="https://example.org/product?id=7" target="_blank">product information</a></p>
<script>
var focus = location.hash.match(/^#focus=(.*)$/);
if (focus) { document.getElementById(focus[1]).focus(); }
new Image().src = '/ready';
</script>
</body></html>
)";

std::map<std::string, TestPage> pages() {
    return {{"/", {"text/html; charset=utf-8", kPage}},
            {"/style.css", {"text/css", "body { background: #dde8f0; font-family: sans-serif; }\n"}},
            {"/ready", {"image/gif", "GIF89a"}},
            {"/download/exportRevitFile/..%2F..%2Fescaped.txt", {"text/plain", "escaped\n"}},
            {"/download/exportRevitFile/Dach.txt", {"text/plain", "*cDWB*\tDach\n"}},
            {"/download/exportRevitFile/Gross.txt", {"text/plain", std::string(1 << 20, 'x'), "", true}}};
}

// Whether the process has a file open below the folder, named or not (an unnamed temporary file
// shows as "FOLDER/#INODE (deleted)").
bool holdsFileBelow(pid_t pid, const std::filesystem::path& folder) {
    std::error_code error;
    const std::string prefix = folder.string() + "/";
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const auto target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target.string().compare(0, prefix.size(), prefix) == 0) {
            return true;
        }
    }
    return false;
}

class ViewerEdgeCases : public ViewerFixture {
protected:
    explicit ViewerEdgeCases(const std::string& certificate = "server")
        : server_(std::filesystem::path(KU_TESTCA_DIR) / (certificate + ".pem"),
                  std::filesystem::path(KU_TESTCA_DIR) / (certificate + ".key"), pages()) {
        trustRoot(std::filesystem::path(KU_TESTCA_DIR) / "root.pem");
    }
    std::string startAddress(const std::string& fragment = "") const {
        return server_.url("") + "?clientPlattform=archicad&clientApiVersion=2" + fragment;
    }
    std::vector<RecordedRequest> requestsFor(const std::string& path) const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server_.requests()) {
            if (request.target.substr(0, request.target.find('?')) == path) {
                found.push_back(request);
            }
        }
        return found;
    }
    ::testing::AssertionResult pageReady() {
        if (testsupport::waitUntil([&] { return !requestsFor("/ready").empty(); }, kViewerStepLimit)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the page never loaded; viewer stderr:\n" << errors();
    }

    TestPageServer server_;
};

TEST_F(ViewerEdgeCases, FirstRequestBypassesCachesAndTheTokenGoesNowhereElse) {
    startViewer({startAddress()});
    ASSERT_TRUE(pageReady());
    const auto requests = server_.requests();
    ASSERT_GE(requests.size(), 3U);
    EXPECT_EQ(requests[0].target, "/?clientPlattform=archicad&clientApiVersion=2");
    EXPECT_EQ(requests[0].field("host"), "localhost:" + std::to_string(server_.port()));
    EXPECT_EQ(requests[0].field("x-qvxclient-token"), kViewerToken);
    EXPECT_EQ(requests[0].field("cache-control"), "no-cache");
    EXPECT_EQ(requests[0].field("pragma"), "no-cache");
    EXPECT_EQ(requestsFor("/style.css").size(), 1U);
    for (std::size_t i = 1; i < requests.size(); ++i) {
        EXPECT_FALSE(requests[i].has("x-qvxclient-token")) << requests[i].target;
    }
    EXPECT_TRUE(stopViewer());
}

// A page that every cache may keep for an hour and revalidate, which tells by a request of its own
// which version was shown.
TestPage cacheablePage(const std::string& version) {
    return {"text/html; charset=utf-8",
            "<!doctype html><html><body><p>version " + version + "</p><script>new Image().src = '/shown-" +
                version + "';</script></body></html>",
            "ETag: \"" + version + "\"\r\nLast-Modified: Mon, 07 Dec 2026 10:00:00 GMT\r\n"};
}

// The start address with its host written as the build setting may write it: the web engine names
// its cached sites in lower case, and host names compare without regard to case.
class ViewerEdgeCasesByHost : public ViewerEdgeCases, public ::testing::WithParamInterface<const char*> {
protected:
    std::string startAddressAtHost() const {
        return "https://" + std::string(GetParam()) + ":" + std::to_string(server_.port()) +
               "?clientPlattform=archicad&clientApiVersion=2";
    }
};

// Two starts with the same home folder: the second start's first request carries no validator
// from the first run's disk cache, and its answer is what is shown.
TEST_P(ViewerEdgeCasesByHost, EachStartsFirstRequestIgnoresTheCacheOfTheRunBefore) {
    server_.setPage("/", cacheablePage("v1"));
    startViewer({startAddressAtHost()});
    ASSERT_TRUE(testsupport::waitUntil([&] { return !requestsFor("/shown-v1").empty(); }, kViewerStepLimit))
        << errors();
    // The web engine writes its disk cache in the background: the run ends once the page is in it.
    const auto cached = [&] {
        for (const auto& file : filesBelow(home() / ".cache")) {
            if (file.find("/Records/") != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(testsupport::waitUntil(cached, kViewerStepLimit)) << "the page was never cached";
    ASSERT_TRUE(windowShown());
    ASSERT_TRUE(windows_->close(kViewerTitle));
    ASSERT_TRUE(viewer_->waitForExit(kViewerStepLimit));

    server_.setPage("/", cacheablePage("v2"));
    const std::size_t firstRun = server_.requests().size();
    startViewer({startAddressAtHost()});
    ASSERT_TRUE(testsupport::waitUntil([&] { return !requestsFor("/shown-v2").empty(); }, kViewerStepLimit))
        << "the earlier run's page was shown; " << errors();
    const auto requests = server_.requests();
    ASSERT_GT(requests.size(), firstRun);
    const RecordedRequest& first = requests[firstRun];
    EXPECT_EQ(first.target, "/?clientPlattform=archicad&clientApiVersion=2");
    EXPECT_FALSE(first.has("if-none-match")) << first.field("if-none-match");
    EXPECT_FALSE(first.has("if-modified-since")) << first.field("if-modified-since");
    EXPECT_EQ(first.field("x-qvxclient-token"), kViewerToken);
    EXPECT_TRUE(stopViewer());
}

INSTANTIATE_TEST_SUITE_P(Hosts, ViewerEdgeCasesByHost, ::testing::Values("localhost", "LocalHost"));

TEST_F(ViewerEdgeCases, ExportWithAnUnsafeFileNameIsRefused) {
    std::filesystem::create_directories(buildupFolder());
    startViewer({startAddress("#focus=unsafe")}, "OK");
    ASSERT_TRUE(pageReady());
    ASSERT_TRUE(press({"Return"}));
    const std::string refused = "Download not saved: the link names no file that may be written into " +
                                buildupFolder().string() + ".\n";
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return output().find(refused) != std::string::npos; }, kViewerStepLimit))
        << output() << errors();
    EXPECT_EQ(output().find("download1"), std::string::npos);
    EXPECT_TRUE(filesBelow(home() / "Documents").empty());
    EXPECT_TRUE(filesBelow(temporary()).empty());
    EXPECT_TRUE(stopViewer());
}

// An invalid escape is the page's business: the web engine keeps it, and the link is an export
// link like any other. It is cancelled, confirmed and downloaded with the address sent as written.
TEST_F(ViewerEdgeCases, ExportLinkWithAnInvalidEscapeIsConfirmedAndDownloaded) {
    std::filesystem::create_directories(buildupFolder());
    startViewer({startAddress("#focus=bad-escape")}, "OK");
    ASSERT_TRUE(pageReady());
    ASSERT_TRUE(press({"Return"}));
    const std::string saved = "download1\n" + fileURL(buildupFolder() / "Dach.txt") + "\n";
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return output().find(saved) != std::string::npos; }, kViewerStepLimit))
        << output() << errors();
    const auto shown = alerts();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].messageText, "Download");
    EXPECT_EQ(readFile(buildupFolder() / "Dach.txt"), "*cDWB*\tDach\n");
    // One request, the download's: the web view itself never loaded the link.
    const auto downloads = requestsFor("/download/exportRevitFile/Dach.txt");
    ASSERT_EQ(downloads.size(), 1U);
    EXPECT_EQ(downloads[0].target, "/download/exportRevitFile/Dach.txt?id=%zz");
    EXPECT_FALSE(downloads[0].has("x-qvxclient-token"));
    EXPECT_TRUE(stopViewer());
}

// Three links for new windows, one after the other: one names its window, one is a local file, one
// is a web address without a target name. A request for a new window targets no frame, named or
// not, so both web addresses reach the browser; the viewer opens no window of its own.
TEST_F(ViewerEdgeCases, WebAddressesForANewWindowOpenInTheBrowser) {
    startViewer({startAddress("#focus=named-target")});
    ASSERT_TRUE(pageReady());
    ASSERT_TRUE(windowShown());
    ASSERT_TRUE(press({"Return", "Tab", "Return", "Tab", "Return"}));
    const auto openedLines = [&] {
        std::vector<std::string> lines;
        std::istringstream text(opened());
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    ASSERT_TRUE(testsupport::waitUntil([&] { return openedLines().size() >= 2; }, kViewerStepLimit))
        << opened() << errors();
    EXPECT_EQ(windows_->titles().size(), 1U) << "the viewer's own window, and no other";
    EXPECT_TRUE(stopViewer());
    EXPECT_EQ(openedLines(),
              (std::vector<std::string>{"https://example.org/framed", "https://example.org/product?id=7"}));
}

// The viewer ends while a confirmed download is half way: by the add-on's stop signal, or by the
// person closing its window. Neither the buildup folder nor the temporary folder keeps anything.
class DownloadCutShort : public ViewerEdgeCases, public ::testing::WithParamInterface<bool> {};

TEST_P(DownloadCutShort, LeavesNoPartialFile) {
    const bool byWindow = GetParam();
    std::filesystem::create_directories(buildupFolder());
    startViewer({startAddress("#focus=stalled")}, "OK");
    ASSERT_TRUE(pageReady());
    ASSERT_TRUE(press({"Return"}));
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return holdsFileBelow(viewer_->pid(), temporary()); }, kViewerStepLimit))
        << "the download never started writing; " << output() << errors();
    if (byWindow) {
        ASSERT_TRUE(windows_->close(kViewerTitle));
        ASSERT_TRUE(viewer_->waitForExit(kViewerStepLimit)) << "still running after its window closed";
    } else {
        EXPECT_TRUE(stopViewer());
    }
    EXPECT_EQ(output().find("download1"), std::string::npos);
    EXPECT_TRUE(filesBelow(home() / "Documents").empty());
    EXPECT_TRUE(filesBelow(temporary()).empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, DownloadCutShort, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& end) {
                             return end.param ? "ByWindowClose" : "BySigterm";
                         });

class ViewerWithUntrustedServer : public ViewerEdgeCases {
protected:
    ViewerWithUntrustedServer() : ViewerEdgeCases("other-ca-server") {}
};

TEST_F(ViewerWithUntrustedServer, RefusesItsCertificate) {
    startViewer({startAddress()});
    ASSERT_TRUE(testsupport::waitUntil([&] { return server_.failedHandshakes() > 0; }, kViewerStepLimit))
        << errors();
    EXPECT_TRUE(server_.requests().empty());
    EXPECT_TRUE(stopViewer());
}

TEST(ViewerCommandLine, WithoutAStartAddressItPrintsUsageAndEnds) {
    TestFolder folder;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"not a url"}, {"/relative/path"}, {""}}) {
        ViewerLaunch launch;
        launch.program = BROWSEPANE_PROGRAM;
        launch.arguments = arguments;
        launch.outputFile = folder / "stdout";
        launch.errorFile = folder / "stderr";
        ViewerProcess viewer(launch);
        const auto status = viewer.waitForExit(10s);
        ASSERT_TRUE(status);
        EXPECT_EQ(*status, 2);
        const std::string error = readFile(folder / "stderr");
        EXPECT_EQ(error.substr(0, 7), "usage: ");
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1);
        EXPECT_EQ(readFile(folder / "stdout"), "");
    }
}

} // namespace
