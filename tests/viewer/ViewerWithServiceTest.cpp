// browsePane under Xvfb against the simulated web service over verified TLS: the first request and
// its token, the window and how it ends, and the export links of the buildup page. The page
// follows one of its links by itself when loaded with "autoclick=ID" in its query.

#include "DownloadConfirmation.h"
#include "Files.h"
#include "RecordingService.h"
#include "ViewerFixture.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

using testsupport::filesBelow;
using testsupport::readFile;
using testsupport::writeFile;

using namespace std::chrono_literals;

// The path of the export link; the tests look it up among the service's requests to tell whether
// the page followed that link.
const std::string kExport = "/download/ExportRevitFile/Innenwand.txt";

class ViewerWithService : public ViewerFixture {
protected:
    // Trusting the test root here, in the constructor, puts it in place before any test calls
    // startViewer.
    ViewerWithService() { trustRoot(std::filesystem::path(KU_TESTCA_DIR) / "root.pem"); }

    // The add-on's start address, with the page told to follow one of its links.
    std::string startAddress(const std::string& autoclick = "") const {
        return "https://localhost:" + std::to_string(service_.port()) +
               "?clientPlattform=archicad&clientApiVersion=2" +
               (autoclick.empty() ? "" : "&autoclick=" + autoclick);
    }
    ::testing::AssertionResult pageRequested() {
        if (testsupport::waitUntil([&] { return !service_.requestsFor("/").empty(); }, kViewerStepLimit)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the page was never asked for; viewer stderr:\n" << errors();
    }
    // Matches the two stdout lines printed for a saved download: "download1" and then the file URL
    // of the saved file.
    std::string savedLines(const std::string& name) const {
        return "download1\n" + fileURL(buildupFolder() / name) + "\n";
    }

    RecordingService service_;
};

// The extra arguments include a second token and toolkit options for another display and a module;
// the viewer must keep the token from its environment and must not act on any of these.
TEST_F(ViewerWithService, OnlyTheFirstRequestCarriesTheTokenAndExtraArgumentsChangeNothing) {
    std::filesystem::create_directories(buildupFolder());
    // Options of the toolkit among them are no options of the viewer's: no other display, no module.
    startViewer({startAddress("export-0"), kViewerToken + "-not-this-one", "--display=:4711",
                 "--gtk-module=" + (home() / "module.so").string(), "--g-fatal-warnings", "extra-argument"},
                "OK");
    // A request for the export shows that the page loaded, followed its link, and passed the "OK"
    // confirmation.
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return !service_.requestsFor(kExport).empty(); }, kViewerStepLimit))
        << errors();
    const auto requests = service_.requests();
    // There must be at least two requests: the page and the export.
    ASSERT_GE(requests.size(), 2U);
    EXPECT_EQ(requests[0].method, "GET");
    // The first request carries the start address's query unchanged.
    EXPECT_EQ(requests[0].target, "/?clientPlattform=archicad&clientApiVersion=2&autoclick=export-0");
    EXPECT_TRUE(requests[0].hasToken);
    EXPECT_EQ(requests[0].token, kViewerToken);
    // Every request after the first goes out without the token.
    for (std::size_t i = 1; i < requests.size(); ++i) {
        EXPECT_FALSE(requests[i].hasToken) << requests[i].target;
    }
    ASSERT_TRUE(windowShown());
    EXPECT_EQ(errors().find(kViewerToken), std::string::npos);
    // The module file does not exist, so its path showing in stderr would mean the option was
    // acted on.
    EXPECT_EQ(errors().find("module.so"), std::string::npos) << errors();
    EXPECT_TRUE(stopViewer());
}

// Waiting for both the window and the page request means the viewer is fully running before it
// receives the signal.
TEST_F(ViewerWithService, SigtermEndsItAtOnce) {
    startViewer({startAddress()});
    ASSERT_TRUE(windowShown());
    ASSERT_TRUE(pageRequested());
    viewer_->signal(SIGTERM);
    // The signal's default action ends it; the limit only allows for the kernel's clean-up.
    const auto status = viewer_->waitForExit(10s);
    ASSERT_TRUE(status) << "still running after SIGTERM";
    EXPECT_EQ(*status, testsupport::signalExitStatus(SIGTERM));
}

TEST_F(ViewerWithService, ClosingTheWindowEndsIt) {
    startViewer({startAddress()});
    ASSERT_TRUE(windowShown());
    ASSERT_TRUE(pageRequested());
    ASSERT_TRUE(windows_->close(kViewerTitle));
    const auto status = viewer_->waitForExit(kViewerStepLimit);
    ASSERT_TRUE(status) << "still running after its window closed";
    // Closing the window must give a clean exit with status 0, not a signal.
    EXPECT_EQ(*status, 0) << errors();
}

// The buildup folder exists, so any missing file comes only from the cancel. Because filesBelow
// stays empty here, it lists files and not folders.
TEST_F(ViewerWithService, CancelledExportLeavesNoFileAndNoLog) {
    std::filesystem::create_directories(buildupFolder());
    startViewer({startAddress("export-0")}, "Cancel");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !alerts().empty(); }, kViewerStepLimit)) << errors();
    const ShownAlert alert = alerts().front();
    EXPECT_EQ(alert.style, "warning");
    EXPECT_EQ(alert.messageText, "Download");
    EXPECT_EQ(alert.informativeText, downloadConfirmationText);
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_EQ(alert.answer, "Cancel");
    ASSERT_TRUE(stopViewer());
    // An empty stdout means neither the "download" lines nor an error line were printed.
    EXPECT_EQ(output(), "");
    EXPECT_TRUE(service_.requestsFor(kExport).empty()) << "the navigation was cancelled";
    EXPECT_TRUE(filesBelow(home() / "Documents").empty());
}

// An existing file of the same name is written first, to show that the download overwrites it.
TEST_F(ViewerWithService, ConfirmedExportReplacesTheFileInTheBuildupFolder) {
    std::filesystem::create_directories(buildupFolder());
    writeFile(buildupFolder() / "Innenwand.txt", "an earlier download, to be replaced\n");
    startViewer({startAddress("export-0")}, "OK");
    const std::string saved = savedLines("Innenwand.txt");
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return output().find(saved) != std::string::npos; }, kViewerStepLimit))
        << output() << errors();
    // The "download2" line may come before or after the saved lines, so both orders are accepted.
    EXPECT_TRUE(output() == "download2\n" + saved || output() == saved + "download2\n") << output();
    EXPECT_EQ(readFile(buildupFolder() / "Innenwand.txt").substr(0, 6), "*cDWB*")
        << "the service's buildup text";
    // The download leaves exactly one file under Documents: the replaced one.
    EXPECT_EQ(filesBelow(home() / "Documents"),
              std::vector<std::string>{kBuildupFolderInDocuments + "/Innenwand.txt"});
    EXPECT_TRUE(filesBelow(temporary()).empty()) << "the downloaded file is removed once copied";
    ASSERT_EQ(alerts().size(), 1U);
    EXPECT_EQ(alerts()[0].answer, "OK");
    EXPECT_TRUE(stopViewer());
}

// Only Documents is created, so the buildup folder below it is missing, and the save fails with
// ENOENT's message.
TEST_F(ViewerWithService, ExportWithoutBuildupFolderSaysWhyAndWritesNothing) {
    std::filesystem::create_directories(home() / "Documents");
    startViewer({startAddress("export-0")}, "OK");
    const std::string refused = "Download not saved to " + (buildupFolder() / "Innenwand.txt").string() +
                                ": No such file or directory\n";
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return output().find(refused) != std::string::npos; }, kViewerStepLimit))
        << output() << errors();
    // With no "download1" line, no save was reported.
    EXPECT_EQ(output().find("download1"), std::string::npos);
    EXPECT_TRUE(filesBelow(home() / "Documents").empty());
    EXPECT_TRUE(filesBelow(temporary()).empty());
    EXPECT_TRUE(stopViewer());
}

} // namespace
