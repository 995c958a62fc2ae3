// The WebViewController's navigation policy and new-window handling: export links become confirmed
// downloads, links for a new window go to the default browser.

#include "DownloadConfirmation.h"
#include "Downloader.h"
#include "OutputText.h"
#include "WebViewController.h"

#include <glib.h>

namespace {

// Lowercases the whole address with glib's UTF-8 rules and looks for the export marker anywhere in
// it, so a match in the host, path or query all count, in any letter case. The unique_ptr frees
// glib's lowercase copy with g_free.
bool isExportLink(const NSURL& url) {
    std::unique_ptr<gchar, decltype(&g_free)> lower(g_utf8_strdown(url.absoluteString().c_str(), -1),
                                                    &g_free);
    return std::string(lower.get()).find("exportrevitfile") != std::string::npos;
}

// Only web addresses go to the browser: a page must not make the desktop open local files or
// hand addresses to other applications.
bool isWebAddress(const NSURL& url) {
    // Any other scheme, such as file or mailto, is refused.
    const std::string scheme = url.scheme();
    return scheme == "http" || scheme == "https";
}

} // namespace

// The decision handler is answered before the modal dialog opens, so the navigation never waits on
// the person. Because it is cancelled first, the page stays where it is whatever the answer.
void WebViewController::webViewDecidePolicyForNavigationAction(
    const std::shared_ptr<WKWebView>&, const std::shared_ptr<WKNavigationAction>& navigationAction,
    const WKNavigationActionDecisionHandler& decisionHandler) {
    const auto& url = navigationAction->request().URL();
    if (!url || !isExportLink(*url)) {
        decisionHandler(WKNavigationActionPolicyAllow);
        return;
    }
    decisionHandler(WKNavigationActionPolicyCancel);
    // Cancel, or closing the alert, means no download and no log line.
    if (!dialogOKCancel(downloadQuestion, downloadConfirmationText)) {
        return;
    }
    // The downloader keeps the address as its own object. The session it starts keeps the
    // downloader alive after this function returns.
    const auto downloader = std::make_shared<Downloader>(std::make_shared<NSString>(url->absoluteString()));
    if (const auto& link = navigationAction->request().URL()) {
        downloader->download(*link);
    }
}

// Builds a warning alert with OK added first, so only OK, the first button, makes this return true
// and Cancel returns false. runModal blocks the main thread until the person answers.
bool WebViewController::dialogOKCancel(const std::string& question, const std::string& text) {
    const auto alert = std::make_shared<NSAlert>();
    alert->setMessageText(question);
    alert->setInformativeText(text);
    alert->setAlertStyle(NSAlertStyleWarning);
    alert->addButtonWithTitle("OK");
    alert->addButtonWithTitle("Cancel");
    return alert->runModal() == NSAlertFirstButtonReturn;
}

// Every path returns null, so WebKit never gets a new web view. A request that has a target frame
// only logs "New Navigation.". One without a target frame, such as a link that opens a new window,
// is logged and handed to the default browser.
std::shared_ptr<WKWebView> WebViewController::webViewCreateWebViewWithConfiguration(
    const std::shared_ptr<WKWebView>&, const std::shared_ptr<WKWebViewConfiguration>&,
    const std::shared_ptr<WKNavigationAction>& navigationAction, const std::shared_ptr<WKWindowFeatures>&) {
    outputText += "New Navigation.\n";
    if (navigationAction->targetFrame()) {
        return nullptr;
    }
    // These lines go straight into the log without a notification; the announce() call below posts
    // one that covers them as well.
    outputText += "Trial to open a blank window.\n";
    outputText += "navigationAction : " + navigationAction->description() + ".\n";
    outputText += "\nThe new navigationAction is : " + navigationAction->description() + ".\n\n";
    const auto& url = navigationAction->request().URL();
    if (!url) {
        return nullptr;
    }
    announce("The new URL is : " + url->absoluteString() + ".\n");
    // Non-web schemes are stopped inside openInDefaultBrowser, which logs the refusal instead.
    openInDefaultBrowser(*url);
    return nullptr;
}

// Behaves exactly like openInDefaultBrowser, scheme check included.
void WebViewController::openSafari(const NSURL& link) {
    openInDefaultBrowser(link);
}

// openURL answers whether the workspace could open the link, and both outcomes are logged.
void WebViewController::openInDefaultBrowser(const NSURL& link) {
    if (!isWebAddress(link)) {
        announce("Not a web address, not opened in Safari.\n");
        return;
    }
    if (NSWorkspace::sharedWorkspace().openURL(link)) {
        announce("URL Successfully Opened in Safari.\n");
    } else {
        announce("Invalid URL in Safari.\n");
    }
}
