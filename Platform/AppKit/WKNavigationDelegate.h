#pragma once
// What a web view tells its navigation delegate and asks it. Every method has a default that does
// nothing (and allows every navigation), so a delegate implements only what it needs.

#include "NSError.h"
#include "WKNavigationAction.h"

#include <functional>
#include <memory>

class WKWebView;

using WKNavigationActionDecisionHandler = std::function<void(WKNavigationActionPolicy)>;

class WKNavigationDelegate {
public:
    virtual ~WKNavigationDelegate() = default;

    // Decides whether the navigation proceeds. The handler must be called exactly once, now or
    // later on the main thread; calls after the first are ignored.
    virtual void
    webViewDecidePolicyForNavigationAction(const std::shared_ptr<WKWebView>& webView,
                                           const std::shared_ptr<WKNavigationAction>& navigationAction,
                                           const WKNavigationActionDecisionHandler& decisionHandler) {
        (void)webView;
        (void)navigationAction;
        decisionHandler(WKNavigationActionPolicyAllow);
    }
    virtual void webViewDidStartProvisionalNavigation(const std::shared_ptr<WKWebView>&,
                                                      const std::shared_ptr<WKNavigation>&) {}
    virtual void
    webViewDidReceiveServerRedirectForProvisionalNavigation(const std::shared_ptr<WKWebView>&,
                                                            const std::shared_ptr<WKNavigation>&) {}
    virtual void webViewDidFailProvisionalNavigationWithError(const std::shared_ptr<WKWebView>&,
                                                              const std::shared_ptr<WKNavigation>&,
                                                              const std::shared_ptr<NSError>&) {}
    virtual void webViewDidCommitNavigation(const std::shared_ptr<WKWebView>&,
                                            const std::shared_ptr<WKNavigation>&) {}
    virtual void webViewDidFinishNavigation(const std::shared_ptr<WKWebView>&,
                                            const std::shared_ptr<WKNavigation>&) {}
    virtual void webViewDidFailNavigationWithError(const std::shared_ptr<WKWebView>&,
                                                   const std::shared_ptr<WKNavigation>&,
                                                   const std::shared_ptr<NSError>&) {}
    virtual void webViewWebContentProcessDidTerminate(const std::shared_ptr<WKWebView>&) {}
};
