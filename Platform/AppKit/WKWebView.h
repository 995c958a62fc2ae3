#pragma once
// A web view (WebKitGTK underneath). It tells its navigation delegate about each navigation and
// asks it whether a navigation may proceed; it asks its user-interface delegate for new windows.
//
// Like the platform's web view, and unlike WebKitGTK's defaults, it shows no error page after a
// failed load, no JavaScript panel when no delegate is there to show one, loads a response it
// cannot show nowhere, and never downloads anything by itself. TLS is always checked against the
// system's trust store.

#include "NSURL.h"
#include "NSURLRequest.h"
#include "NSView.h"
#include "WKNavigationAction.h"
#include "WKNavigationDelegate.h"
#include "WKUIDelegate.h"
#include "WKWebViewConfiguration.h"

#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

class WKWebView : public NSView {
public:
    WKWebView(CGRect frame, std::shared_ptr<WKWebViewConfiguration> configuration);
    ~WKWebView() override;

    const std::shared_ptr<WKWebViewConfiguration>& configuration() const { return configuration_; }
    // Both delegates are held weakly.
    std::shared_ptr<WKNavigationDelegate> navigationDelegate() const { return navigationDelegate_.lock(); }
    void setNavigationDelegate(const std::shared_ptr<WKNavigationDelegate>& delegate) {
        navigationDelegate_ = delegate;
    }
    std::shared_ptr<WKUIDelegate> UIDelegate() const { return uiDelegate_.lock(); }
    void setUIDelegate(const std::shared_ptr<WKUIDelegate>& delegate) { uiDelegate_ = delegate; }

    // Loads the request: its header fields go on this one request only; a cache policy that ignores
    // cached data asks every cache on the way for a fresh answer, and one that ignores local and
    // remote cache data first drops what the engine's caches hold for the site, so that nothing
    // cached answers or validates the request; the time-out ends a load that has not begun to
    // receive its page by then.
    std::shared_ptr<WKNavigation> loadRequest(const NSURLRequest& request);

    // The address of the page shown (or being loaded); none before the first load.
    std::optional<NSURL> URL() const;
    std::string title() const;
    std::optional<std::string> customUserAgent() const { return customUserAgent_; }
    void setCustomUserAgent(std::optional<std::string> userAgent);
    // The certificate the shown page's server presented, described; null for none.
    std::shared_ptr<NSObject> serverTrust() const;
    // The web view scrolls by itself; there is no separate scroll view.
    std::shared_ptr<NSView> scrollView() const { return nullptr; }

    WebKitWebView* webKitView() const { return WEBKIT_WEB_VIEW(widget()); }

private:
    std::shared_ptr<WKWebView> strongSelf();
    void clearTimeout();

    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer);
    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent, gpointer);
    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer);
    static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction*, gpointer);
    static void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer);
    static gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog*, gpointer);
    static gboolean onLoadTimedOut(gpointer);

    std::shared_ptr<WKWebViewConfiguration> configuration_;
    std::weak_ptr<WKNavigationDelegate> navigationDelegate_;
    std::weak_ptr<WKUIDelegate> uiDelegate_;
    std::optional<std::string> customUserAgent_;
    std::shared_ptr<WKNavigation> navigation_;
    bool committed_ = false;
    bool failed_ = false;
    bool timedOut_ = false;
    guint timeoutSource_ = 0;
    unsigned long loadCount_ = 0;
};
