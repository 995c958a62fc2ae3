// An export link, in any mix of letter case and anywhere in the address, is cancelled before the
// person is asked; OK downloads it, Cancel leaves no trace.

#include "AlertRecord.h"
#include "DownloadConfirmation.h"
#include "Files.h"
#include "GtkSession.h"
#include "OutputText.h"
#include "ScopedVariable.h"
#include "StreamCapture.h"
#include "TestFolder.h"
#include "TinyHttpServer.h"
#include "Waiting.h"
#include "WebViewController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

using testsupport::ScopedVariable;

using testsupport::filesBelow;
using testsupport::readFile;
using testsupport::TestFolder;

using namespace std::chrono_literals;

class ExportLinkTest : public ::testing::Test {
protected:
    // Fails the whole suite up front when the private display or GTK cannot start, rather than
    // every test failing one by one.
    static void SetUpTestSuite() { ASSERT_TRUE(gtk_session::ensure()) << "no display for GTK"; }

    // Asks the controller about a navigation to link; answers the decisions its handler received.
    // Each decision also notes whether the alert had been answered by then.
    std::vector<WKNavigationActionPolicy> decide(const std::string& link, const AlertAnswer& answer) {
        // The link goes through the strict parser and arrives as a link activation, as a click on
        // a page would.
        const auto action = std::make_shared<WKNavigationAction>(NSURLRequest(NSURL::URLWithString(link)),
                                                                 WKNavigationTypeLinkActivated,
                                                                 std::make_shared<WKFrameInfo>(true, ""));
        std::vector<WKNavigationActionPolicy> decisions;
        // Alerts recorded before the call; the handler compares against this count to tell whether
        // a new alert had appeared by the time it ran.
        const auto alertsBefore = answer.shown().size();
        // Only decisions made before this call returns end up in the returned vector.
        controller_->webViewDecidePolicyForNavigationAction(
            nullptr, action, [&](WKNavigationActionPolicy policy) {
                decisions.push_back(policy);
                // Example: with 0 alerts before, a decision made before the alert leaves the count
                // at 0 and gives true; one made after the Cancel click sees 1 and gives false.
                // Each call of the handler overwrites the flag.
                decidedBeforeAlert_ = answer.shown().size() == alertsBefore;
            });
        return decisions;
    }

    // The fixture is built anew for each test, so every test starts with a fresh controller and a
    // false flag.
    const std::shared_ptr<WebViewController> controller_ =
        std::make_shared<WebViewController>(std::nullopt, nullptr);
    // Stays false when the handler never runs, so a missing decision also fails the check on it.
    bool decidedBeforeAlert_ = false;
};

TEST_F(ExportLinkTest, CancelLeavesNoTrace) {
    // The marker in the path, in upper case, as a query value, in the fragment and inside the host
    // name: each must be taken as an export link.
    const char* links[] = {"https://h/download/ExportRevitFile/Innenwand.txt",
                           "https://h/EXPORTREVITFILE/a.txt", "https://h/x?what=exportRevitFILE",
                           "https://h/page#eXpOrTrEvItFiLe", "https://exportrevitfile.example.org/a.txt"};
    // Every alert shown while this lives is answered by pressing its Cancel button, and is
    // recorded.
    AlertAnswer answer("Cancel");
    TestFolder home;
    // HOME points into an empty folder for the test, so any file a download might leave shows up
    // in the last check.
    ScopedVariable homeVariable("HOME", home.path().string());
    for (const char* link : links) {
        testsupport::StreamCapture capture(STDOUT_FILENO);
        // The log before the call; comparing after it shows that a cancelled export link appends
        // nothing.
        const std::string logBefore = outputText;
        const auto decisions = decide(link, answer);
        const std::string printed = capture.stop();
        // Exactly one decision, and it is Cancel: the navigation itself never proceeds, whatever
        // the person answers.
        EXPECT_EQ(decisions, std::vector<WKNavigationActionPolicy>{WKNavigationActionPolicyCancel}) << link;
        EXPECT_TRUE(decidedBeforeAlert_) << link;
        EXPECT_EQ(outputText, logBefore) << link;
        EXPECT_EQ(printed, "") << link;
    }
    const auto alerts = answer.shown();
    // One alert per link, so no link was decided without asking.
    ASSERT_EQ(alerts.size(), std::size(links));
    for (const auto& alert : alerts) {
        EXPECT_EQ(alert.style, "warning");
        EXPECT_EQ(alert.messageText, "Download");
        EXPECT_EQ(alert.informativeText, downloadConfirmationText);
        EXPECT_EQ(alert.buttons, (std::vector<std::string>{"OK", "Cancel"}));
        EXPECT_EQ(alert.answer, "Cancel");
    }
    // Cancel saved nothing anywhere below the home's Documents folder.
    EXPECT_TRUE(filesBelow(home / "Documents").empty());
}

TEST_F(ExportLinkTest, OkDownloadsTheLinkIntoTheBuildupFolder) {
    TestFolder home;
    ScopedVariable homeVariable("HOME", home.path().string());
    // The target folder is made by the test, so the download does not depend on the viewer
    // creating it.
    const auto folder = home / "Documents/GRAPHISOFT/ARCHICAD 22/Add-Ons/Kavrel-Uston/buildups";
    std::filesystem::create_directories(folder);
    // The body the server answers with; the file saved must hold exactly these bytes.
    TinyHttpServer server("*cDWB*\tDach\n");
    AlertAnswer answer("OK");
    testsupport::StreamCapture capture(STDOUT_FILENO);
    // The query is not part of the file name: the saved file is Dach.txt, the link's last path
    // component.
    const auto decisions = decide(server.url("/download/exportRevitFile/Dach.txt?v=2"), answer);
    // Checked right after the decision returns, before any waiting, so the start line must be
    // printed at once.
    const bool startedAtOnce = capture.text().find("download2\n") != std::string::npos;
    // The completion line: the saved path as a file URL, percent-encoded, so "ARCHICAD 22" appears
    // as "ARCHICAD%2022".
    const std::string saved =
        "download1\n" + NSURL::fileURLWithPath((folder / "Dach.txt").string()).absoluteString() + "\n";
    const bool finished =
        testsupport::waitUntil([&] { return capture.text().find(saved) != std::string::npos; }, 10s);
    const std::string printed = capture.stop();
    EXPECT_EQ(decisions, std::vector<WKNavigationActionPolicy>{WKNavigationActionPolicyCancel});
    EXPECT_TRUE(decidedBeforeAlert_);
    EXPECT_TRUE(startedAtOnce) << "printed as soon as the download starts";
    EXPECT_TRUE(finished) << printed;
    // "download2\n" is 10 characters, so equal sizes mean stdout held only the start line and the
    // completion line.
    EXPECT_EQ(printed.size(), saved.size() + 10) << "nothing else is printed: " << printed;
    EXPECT_EQ(readFile(folder / "Dach.txt"), "*cDWB*\tDach\n");
    ASSERT_EQ(answer.shown().size(), 1U);
    EXPECT_EQ(answer.shown()[0].answer, "OK");
}

// Not in the fixture, so it starts GTK itself.
TEST(Alert, AnswersTheButtonNamedAndReportsWhatItShowed) {
    ASSERT_TRUE(gtk_session::ensure());
    // Each button title to press, paired with the modal response it must give: the first button
    // added answers first-button, the second answers second-button.
    for (const auto& [answerText, response] :
         {std::pair<const char*, NSModalResponse>{"OK", NSAlertFirstButtonReturn},
          {"Cancel", NSAlertSecondButtonReturn}}) {
        AlertAnswer answer(answerText);
        NSAlert alert;
        alert.setMessageText("Frage");
        // A blank line, non-ASCII letters and double quotes must come back in the record
        // unchanged.
        alert.setInformativeText("Zeile 1\n\nZeile 3: äöüß \"zitiert\"");
        alert.setAlertStyle(NSAlertStyleWarning);
        alert.addButtonWithTitle("OK");
        alert.addButtonWithTitle("Cancel");
        EXPECT_EQ(alert.runModal(), response);
        const auto shown = answer.shown();
        ASSERT_EQ(shown.size(), 1U);
        EXPECT_EQ(shown[0].messageText, "Frage");
        EXPECT_EQ(shown[0].informativeText, "Zeile 1\n\nZeile 3: äöüß \"zitiert\"");
        EXPECT_EQ(shown[0].answer, answerText);
    }
}

} // namespace
