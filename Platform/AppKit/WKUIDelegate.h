#pragma once
// What a web view asks its user-interface delegate.

#include "WKNavigationAction.h"
#include "WKWebViewConfiguration.h"

#include <memory>

class WKWebView;

class WKUIDelegate {
public:
    virtual ~WKUIDelegate() = default;

    // The page asks for a new window. Answering no web view refuses it; that is the only answer
    // this platform supports (another answer is refused too, with a warning).
    virtual std::shared_ptr<WKWebView>
    webViewCreateWebViewWithConfiguration(const std::shared_ptr<WKWebView>& webView,
                                          const std::shared_ptr<WKWebViewConfiguration>& configuration,
                                          const std::shared_ptr<WKNavigationAction>& navigationAction,
                                          const std::shared_ptr<WKWindowFeatures>& windowFeatures) {
        (void)webView;
        (void)configuration;
        (void)navigationAction;
        (void)windowFeatures;
        return nullptr;
    }
};
