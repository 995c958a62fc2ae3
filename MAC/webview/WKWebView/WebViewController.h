#pragma once
// The controller of the web view that shows the buildup page. It loads the start address with the
// client token, logs each step of a navigation, turns buildup export links into confirmed
// downloads and sends links meant for a new window to the default browser.

#include "FeedBack.h"

#include <Cocoa.h>
#include <WebKit.h>

#include <memory>
#include <optional>
#include <string>

class WebViewController : public NSViewController, public WKUIDelegate, public WKNavigationDelegate {
public:
    WebViewController(std::optional<std::string> nibNameOrNil, std::shared_ptr<NSBundle> nibBundleOrNil);
    explicit WebViewController(const NSCoder& coder);

    // Held strongly: the controller keeps whoever it reports to.
    std::shared_ptr<feedBack> delegate;
    std::shared_ptr<WKWebView> myWebView;

    void viewWillAppear() override;
    // Writes what the object tells about itself (a web view's title, user agent and server trust)
    // into the log.
    void output(const std::shared_ptr<NSObject>& item);

    void webViewDidStartProvisionalNavigation(const std::shared_ptr<WKWebView>& webView,
                                              const std::shared_ptr<WKNavigation>& navigation) override;
    void webViewDidCommitNavigation(const std::shared_ptr<WKWebView>& webView,
                                    const std::shared_ptr<WKNavigation>& navigation) override;
    void webViewDidFinishNavigation(const std::shared_ptr<WKWebView>& webView,
                                    const std::shared_ptr<WKNavigation>& navigation) override;
    void webViewWebContentProcessDidTerminate(const std::shared_ptr<WKWebView>& webView) override;
    void webViewDidFailNavigationWithError(const std::shared_ptr<WKWebView>& webView,
                                           const std::shared_ptr<WKNavigation>& navigation,
                                           const std::shared_ptr<NSError>& error) override;
    void webViewDidFailProvisionalNavigationWithError(const std::shared_ptr<WKWebView>& webView,
                                                      const std::shared_ptr<WKNavigation>& navigation,
                                                      const std::shared_ptr<NSError>& error) override;
    void webViewDidReceiveServerRedirectForProvisionalNavigation(
        const std::shared_ptr<WKWebView>& webView, const std::shared_ptr<WKNavigation>& navigation) override;
    // Never a second web view: a window request that targets no frame opens in the default browser.
    std::shared_ptr<WKWebView>
    webViewCreateWebViewWithConfiguration(const std::shared_ptr<WKWebView>& webView,
                                          const std::shared_ptr<WKWebViewConfiguration>& configuration,
                                          const std::shared_ptr<WKNavigationAction>& navigationAction,
                                          const std::shared_ptr<WKWindowFeatures>& windowFeatures) override;
    void openSafari(const NSURL& link);
    void react();
    void viewDidLoad() override;
    // An export link is cancelled and, once the person confirms, downloaded; everything else proceeds.
    void
    webViewDecidePolicyForNavigationAction(const std::shared_ptr<WKWebView>& webView,
                                           const std::shared_ptr<WKNavigationAction>& navigationAction,
                                           const WKNavigationActionDecisionHandler& decisionHandler) override;

private:
    bool dialogOKCancel(const std::string& question, const std::string& text);
    void openInDefaultBrowser(const NSURL& link);
    void announce(const std::string& text);
};
