// The viewer's log: each navigation step is one announcement of a fixed text, react speaks once
// and hands one call to the main queue.

#include "OutputText.h"
#include "Waiting.h"
#include "WebViewController.h"

#include <gtest/gtest.h>

#include <glib.h>

namespace {

using namespace std::chrono_literals;

// Counts calls to output() and keeps the object of each notification it hears.
class CountingListener : public NSObject, public feedBack {
public:
    void output() override { ++outputs; }
    void heard(const NSNotification& notification) { senders.push_back(notification.object()); }
    int outputs = 0;
    std::vector<std::shared_ptr<NSObject>> senders;
};

std::shared_ptr<WebViewController> makeController() {
    return std::make_shared<WebViewController>(std::nullopt, nullptr);
}

// outputText begins with the 9 characters "Welcome.\n" and is only appended to, so its earlier
// text is kept.
TEST(WebViewControllerLog, StartsWithWelcomeAndOnlyGrows) {
    ASSERT_EQ(outputText.substr(0, 9), "Welcome.\n");
    const std::string before = outputText;
    makeController()->webViewDidCommitNavigation(nullptr, nullptr);
    EXPECT_EQ(outputText.substr(0, before.size()), before);
}

// Each of the seven navigation callbacks appends one fixed line and posts one notifyKeyOutput
// notification, with the controller as its object.
TEST(WebViewControllerLog, EachNavigationCallbackAnnouncesItsLine) {
    const auto controller = makeController();
    const auto listener = std::make_shared<CountingListener>();
    NSNotificationCenter::defaultCenter().addObserver(listener, &CountingListener::heard, notifyKeyOutput,
                                                      nullptr);
    // The error's code and text do not appear in the logged lines, which are fixed.
    const auto error = std::make_shared<NSError>(NSURLErrorDomain, -1, "x");
    const std::string before = outputText;

    controller->webViewDidStartProvisionalNavigation(nullptr, nullptr);
    controller->webViewDidReceiveServerRedirectForProvisionalNavigation(nullptr, nullptr);
    controller->webViewDidCommitNavigation(nullptr, nullptr);
    controller->webViewDidFinishNavigation(nullptr, nullptr);
    controller->webViewDidFailNavigationWithError(nullptr, nullptr, error);
    controller->webViewDidFailProvisionalNavigationWithError(nullptr, nullptr, error);
    controller->webViewWebContentProcessDidTerminate(nullptr);

    EXPECT_EQ(outputText.substr(before.size()), "1. The web content is loaded in the WebView.\n"
                                                "The WebView received a server redirect.\n"
                                                "2. The WebView begins to receive web content.\n"
                                                "3. The navigating to url  finished.\n"
                                                "An error didFail occured.\n"
                                                "An error didFailProvisionalNavigation occured.\n"
                                                "The Web Content Process is finished.\n");
    // Seven notifications, one per callback, in the order the callbacks were called.
    ASSERT_EQ(listener->senders.size(), 7U);
    for (const auto& sender : listener->senders) {
        EXPECT_EQ(sender, controller);
    }
    // Removing the observer keeps later tests' announcements from reaching a listener this test no
    // longer checks.
    NSNotificationCenter::defaultCenter().removeObserver(listener.get());
}

TEST(WebViewControllerLog, ReactSpeaksAndCallsItsDelegateOnceFromTheMainQueue) {
    const auto controller = makeController();
    const std::string before = outputText;
    // With no delegate set, react only appends its text.
    controller->react();
    EXPECT_EQ(outputText.substr(before.size()),
              "\nHi. How are you? Here is the \"dummy\" react function speaking!\n\n");

    const auto listener = std::make_shared<CountingListener>();
    controller->delegate = listener;
    controller->react();
    // Right after react, the delegate has not been called; the call is queued on the GLib main
    // context.
    EXPECT_EQ(listener->outputs, 0) << "the call waits for the main queue";
    EXPECT_TRUE(testsupport::waitUntil(
        [&] {
            // Each turn runs at most one pending main-context source without blocking, until the
            // queued call has arrived.
            g_main_context_iteration(nullptr, FALSE);
            return listener->outputs == 1;
        },
        5s));
    // Draining every remaining source shows that react queued only one call.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    EXPECT_EQ(listener->outputs, 1);
}

// For an item that is not a web view, each property is written as "nil", with no separator or
// newline between the four.
TEST(WebViewControllerLog, OutputWithItemDescribesWhatItHasNot) {
    const auto controller = makeController();
    const std::string before = outputText;
    controller->output(std::make_shared<NSString>("not a web view"));
    EXPECT_EQ(outputText.substr(before.size()),
              "ScrollView : nilTitle : nilUserAgent : nilserverTrust : nil");
}

} // namespace
