// A page's request for a new window: never a second web view; a web address without a target
// frame goes to the default browser (a recorder here), anything else is refused.

#include "Files.h"
#include "OutputText.h"
#include "ScopedSignals.h"
#include "ScopedVariable.h"
#include "TestFolder.h"
#include "Waiting.h"
#include "WebViewController.h"

#include <gtest/gtest.h>

#include <optional>

#include <glib.h>
#include <sys/stat.h>

namespace {

using testsupport::ScopedVariable;

using testsupport::readFile;
using testsupport::TestFolder;
using testsupport::writeFile;

using namespace std::chrono_literals;

// Stands in for the browser: writes the signal state it started with, then each argument it is
// given on a line of its own.
class RecordingOpener {
public:
    // A shell script that copies the SigBlk and SigIgn lines of its own /proc status, then appends
    // each argument on a line of its own; chmod 0755 makes it runnable.
    RecordingOpener() {
        writeFile(program(),
                  "#!/bin/sh\nsed -n 's/^SigBlk:\\t//p' /proc/self/status > '" +
                      (folder_ / "blocked").string() + "'\nsed -n 's/^SigIgn:\\t//p' /proc/self/status > '" +
                      (folder_ / "ignored").string() + "'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                      record().string() + "'; done\n");
        ::chmod(program().c_str(), 0755);
    }
    std::filesystem::path program() const { return folder_ / "opener"; }
    std::filesystem::path record() const { return folder_ / "opened"; }
    std::string opened() const { return readFile(record()); }
    // The signals it started with blocked and ignored, as its /proc status writes them.
    std::string blockedSignals() const { return lineOf(folder_ / "blocked"); }
    std::string ignoredSignals() const { return lineOf(folder_ / "ignored"); }

private:
    // The first line without its newline; text with no newline is returned whole.
    static std::string lineOf(const std::filesystem::path& file) {
        const std::string text = readFile(file);
        return text.substr(0, text.find('\n'));
    }

    TestFolder folder_;
    // Declared after folder_, so program() names a path in a folder that already exists; the
    // viewer's opener is this script for as long as the recorder lives.
    ScopedVariable opener_{"KU_URL_OPENER", program().string()};
};

// A null link gives a request with no URL, and a null target means no target frame.
std::shared_ptr<WKNavigationAction> action(const char* link, std::shared_ptr<WKFrameInfo> target) {
    return std::make_shared<WKNavigationAction>(
        NSURLRequest(link != nullptr ? NSURL::URLWithString(link) : std::nullopt),
        WKNavigationTypeLinkActivated, std::move(target));
}

// A fresh controller for each request; only the log text appended during the call is returned, cut
// off after the earlier length.
std::string logOf(const std::shared_ptr<WKNavigationAction>& navigationAction,
                  std::shared_ptr<WKWebView>* created = nullptr) {
    const auto controller = std::make_shared<WebViewController>(std::nullopt, nullptr);
    const std::string before = outputText;
    auto view = controller->webViewCreateWebViewWithConfiguration(
        nullptr, std::make_shared<WKWebViewConfiguration>(), navigationAction,
        std::make_shared<WKWindowFeatures>());
    if (created != nullptr) {
        *created = view;
    }
    return outputText.substr(before.size());
}

TEST(NewWindow, WithoutTargetFrameOpensInTheDefaultBrowser) {
    RecordingOpener opener;
    // The ampersand, quotes and semicolon must reach the browser as one unchanged argument, with
    // nothing splitting or reading them.
    const auto request = action("https://example.org/produkt?id=1&x='a;b'", nullptr);
    std::shared_ptr<WKWebView> created;
    const std::string log = logOf(request, &created);
    // The request never yields a second web view.
    EXPECT_EQ(created, nullptr);
    const std::string description = request->description();
    // The whole log of one request, in order, ending with the success line.
    EXPECT_EQ(log, "New Navigation.\nTrial to open a blank window.\nnavigationAction : " + description +
                       ".\n\nThe new navigationAction is : " + description +
                       ".\n\nThe new URL is : https://example.org/produkt?id=1&x='a;b'.\n"
                       "URL Successfully Opened in Safari.\n");
    // The browser runs on its own, so its record is waited for, up to 5 s.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !opener.opened().empty(); }, 5s));
    EXPECT_EQ(opener.opened(), "https://example.org/produkt?id=1&x='a;b'\n");
}

TEST(NewWindow, TheBrowserStartsWithNoSignalBlockedOrIgnored) {
    RecordingOpener opener;
    {
        // Only for this scope the viewer runs with SIGTERM and SIGPIPE blocked and SIGTERM
        // ignored, which the browser must not inherit.
        const testsupport::ScopedSignals viewerSignals({SIGTERM, SIGPIPE}, {SIGTERM});
        logOf(action("https://example.org/produkt", nullptr));
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return !opener.opened().empty(); }, 5s));
    // Compared with the record made when the script started, so the viewer's settings are reset
    // before the browser runs.
    EXPECT_EQ(opener.blockedSignals(), testsupport::noSignals);
    EXPECT_FALSE(testsupport::setHolds(opener.ignoredSignals(), SIGTERM)) << opener.ignoredSignals();
    EXPECT_FALSE(testsupport::setHolds(opener.ignoredSignals(), SIGPIPE)) << opener.ignoredSignals();
}

TEST(NewWindow, RefusedRequestsOpenNothing) {
    RecordingOpener opener;
    // With a target frame: only the first line.
    EXPECT_EQ(logOf(action("https://example.org/framed", std::make_shared<WKFrameInfo>(false, "side"))),
              "New Navigation.\n");
    // Not a web address: refused, whatever the platform could open it with.
    for (const char* link : {"file:///etc/passwd", "mailto:a@example.org", "javascript:alert(1)"}) {
        // Each refused address is still logged, then refused with the last line.
        const std::string log = logOf(action(link, nullptr));
        EXPECT_NE(log.find("The new URL is : " + std::string(link) + ".\n"), std::string::npos) << link;
        // 41 is the length of the refusal line with its newline.
        EXPECT_EQ(log.substr(log.size() - 41), "Not a web address, not opened in Safari.\n") << link;
    }
    // No address at all.
    EXPECT_EQ(logOf(action(nullptr, nullptr)).find("The new URL is"), std::string::npos);

    // A web address after them is the only thing the browser ever sees.
    logOf(action("http://example.org/last", nullptr));
    // The record only ever grows, so a single line proves none of the refused requests reached the
    // browser.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !opener.opened().empty(); }, 5s));
    EXPECT_EQ(opener.opened(), "http://example.org/last\n");
}

TEST(NewWindow, AnOpenerThatCannotStartIsReported) {
    TestFolder folder;
    // Names a file that does not exist in an empty folder; held in an optional so it can be
    // restored before the checks.
    std::optional<ScopedVariable> opener(std::in_place, "KU_URL_OPENER",
                                         (folder / "no-such-opener").string());
    const std::string log = logOf(action("https://example.org/", nullptr));
    opener.reset();
    // 23 is the length of the failure line with its newline.
    EXPECT_EQ(log.substr(log.size() - 23), "Invalid URL in Safari.\n");
}

TEST(NewWindow, OpenSafariOpensAWebAddress) {
    RecordingOpener opener;
    const auto controller = std::make_shared<WebViewController>(std::nullopt, nullptr);
    const std::string before = outputText;
    // Called directly, the log holds only the outcome line, none of the new-window lines.
    controller->openSafari(*NSURL::URLWithString("https://example.org/info"));
    EXPECT_EQ(outputText.substr(before.size()), "URL Successfully Opened in Safari.\n");
    EXPECT_TRUE(testsupport::waitUntil([&] { return !opener.opened().empty(); }, 5s));
    EXPECT_EQ(opener.opened(), "https://example.org/info\n");
}

} // namespace
