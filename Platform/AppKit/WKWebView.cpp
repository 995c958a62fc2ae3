/*
 * Wraps a WebKitGTK view. The constructor connects its signals to static handlers that receive the
 * WKWebView as raw user data, and each handler turns a WebKit event into delegate calls.
 * loadRequest resets the per-load state (navigation_, committed_, failed_, timedOut_, the timer
 * and loadCount_), and onLoadChanged, onLoadFailed and onLoadTimedOut then read and update that
 * state as the load advances. Handlers call a delegate only when strongSelf yields an owner. The
 * destructor removes the timer and disconnects the handlers that carry this pointer.
 */
#include "WKWebView.h"

#include "NSString.h"
#include "PolicyDecision.h"
#include "SiteCache.h"

#include <libsoup/soup.h>

namespace {

// Reported in place of WebKit's own error when onLoadTimedOut stopped the load.
constexpr long kURLErrorTimedOut = -1001;

GtkWidget* newWebKitView() {
    // The platform's web view never downloads on its own; WebKit would save into the Downloads
    // folder. Every web view here shares the default context, so one handler covers them all.
    static const bool downloadsRefused = [] {
        g_signal_connect(webkit_web_context_get_default(), "download-started",
                         G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download, gpointer) {
                             // Each download the shared context starts is cancelled at once.
                             webkit_download_cancel(download);
                         }),
                         nullptr);
        return true;
    }();
    (void)downloadsRefused;
    return webkit_web_view_new();
}

WKNavigationType navigationType(WebKitNavigationType type) {
    switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
        return WKNavigationTypeLinkActivated;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
        return WKNavigationTypeFormSubmitted;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
        return WKNavigationTypeBackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD:
        return WKNavigationTypeReload;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
        return WKNavigationTypeFormResubmitted;
    // Any WebKit type without a counterpart here maps to WKNavigationTypeOther.
    default:
        return WKNavigationTypeOther;
    }
}

NSURLRequest requestOf(WebKitNavigationAction* action) {
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    // A missing request or URI gives a request with no URL.
    const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
    // WebKit hands over only what its own parser made of the link: the action has that URL even
    // where URLWithString would refuse the text.
    return NSURLRequest(uri != nullptr ? NSURL::URLFromWebEngine(uri) : std::nullopt);
}

// A navigation inside a frame targets that frame; one that asks for a new window targets none.
std::shared_ptr<WKNavigationAction> navigationActionOf(WebKitNavigationAction* action, bool newWindow) {
    const char* frameName = webkit_navigation_action_get_frame_name(action);
    std::shared_ptr<WKFrameInfo> target;
    if (!newWindow) {
        // A null frame name is taken as the main frame, whose name is then empty; any name marks a
        // named frame.
        target = std::make_shared<WKFrameInfo>(frameName == nullptr, frameName != nullptr ? frameName : "");
    }
    return std::make_shared<WKNavigationAction>(
        requestOf(action), navigationType(webkit_navigation_action_get_navigation_type(action)), target);
}

} // namespace

WKWebView::WKWebView(CGRect frame, std::shared_ptr<WKWebViewConfiguration> configuration)
    : NSView(frame, newWebKitView()),
      configuration_(configuration ? std::move(configuration) : std::make_shared<WKWebViewConfiguration>()) {
    GtkWidget* view = widget();
    // Each handler gets this pointer as user data; the destructor disconnects them by the same
    // pointer.
    g_signal_connect(view, "decide-policy", G_CALLBACK(&WKWebView::onDecidePolicy), this);
    g_signal_connect(view, "load-changed", G_CALLBACK(&WKWebView::onLoadChanged), this);
    g_signal_connect(view, "load-failed", G_CALLBACK(&WKWebView::onLoadFailed), this);
    g_signal_connect(view, "create", G_CALLBACK(&WKWebView::onCreate), this);
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(&WKWebView::onWebProcessTerminated), this);
    g_signal_connect(view, "script-dialog", G_CALLBACK(&WKWebView::onScriptDialog), this);
}

WKWebView::~WKWebView() {
    // The pending timer also carries this pointer, so it is removed before the object goes.
    clearTimeout();
    g_signal_handlers_disconnect_by_data(widget(), this);
}

std::shared_ptr<WKWebView> WKWebView::strongSelf() {
    // Empty when no shared_ptr owns the view, for instance while it is being destroyed; handlers
    // then skip their delegate calls.
    return std::static_pointer_cast<WKWebView>(weak_from_this().lock());
}

void WKWebView::clearTimeout() {
    if (timeoutSource_ != 0) {
        g_source_remove(timeoutSource_);
        timeoutSource_ = 0;
    }
}

std::shared_ptr<WKNavigation> WKWebView::loadRequest(const NSURLRequest& request) {
    // A request without a URL starts nothing, returns no navigation, and leaves the current load
    // and its state untouched.
    if (!request.URL()) {
        return nullptr;
    }
    auto uriRequest = ku::GObjectPtr<WebKitURIRequest>::adopt(
        webkit_uri_request_new(request.URL()->absoluteString().c_str()));
    if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(uriRequest.get())) {
        for (const auto& field : request.allHTTPHeaderFields()) {
            soup_message_headers_replace(headers, field.first.c_str(), field.second.c_str());
        }
        if (request.cachePolicy() == NSURLRequestReloadIgnoringLocalCacheData ||
            request.cachePolicy() == NSURLRequestReloadIgnoringLocalAndRemoteCacheData) {
            soup_message_headers_replace(headers, "Cache-Control", "no-cache");
            soup_message_headers_replace(headers, "Pragma", "no-cache");
        }
    }
    // The previous load's timer is removed first so that it cannot stop this load.
    clearTimeout();
    committed_ = false;
    failed_ = false;
    timedOut_ = false;
    // A new navigation object for each load; onLoadChanged hands it to the delegate and drops it
    // when the load finishes.
    navigation_ = std::make_shared<WKNavigation>();
    if (request.timeoutInterval() > 0) {
        // Seconds become milliseconds: an interval of 2.5 arms a 2500 ms timer, while zero or a
        // negative interval arms none.
        timeoutSource_ = g_timeout_add(static_cast<guint>(request.timeoutInterval() * 1000),
                                       &WKWebView::onLoadTimedOut, this);
    }
    // Numbers the loads so that a deferred start can tell whether it is still the latest one.
    const unsigned long load = ++loadCount_;
    std::weak_ptr<WKWebView> weakSelf = strongSelf();
    // A view that no shared owner holds cannot be reached again later; it loads at once.
    if (request.cachePolicy() != NSURLRequestReloadIgnoringLocalAndRemoteCacheData || weakSelf.expired()) {
        webkit_web_view_load_request(webKitView(), uriRequest.get());
        return navigation_;
    }
    // The engine would revalidate a cached answer and could show it again; its cache answers for
    // this site only after the request has gone out unconditionally.
    std::shared_ptr<ku::GObjectPtr<WebKitURIRequest>> pending =
        std::make_shared<ku::GObjectPtr<WebKitURIRequest>>(std::move(uriRequest));
    // The request is kept in a shared pointer captured by the callback, so it stays alive until
    // the cache has been dropped. The navigation is returned before the load has actually started.
    ku::forgetSiteCache(webKitView(), request.URL()->host(), [weakSelf, load, pending] {
        const auto self = weakSelf.lock();
        // A later load replaced this one while the cache was being dropped.
        if (self && self->loadCount_ == load) {
            webkit_web_view_load_request(self->webKitView(), pending->get());
        }
    });
    return navigation_;
}

std::optional<NSURL> WKWebView::URL() const {
    const char* uri = webkit_web_view_get_uri(webKitView());
    return uri != nullptr ? NSURL::URLFromWebEngine(uri) : std::nullopt;
}

std::string WKWebView::title() const {
    const char* title = webkit_web_view_get_title(webKitView());
    // A page without a title gives an empty string.
    return title != nullptr ? std::string(title) : std::string();
}

void WKWebView::setCustomUserAgent(std::optional<std::string> userAgent) {
    customUserAgent_ = std::move(userAgent);
    WebKitSettings* settings = webkit_web_view_get_settings(webKitView());
    // Passing null returns WebKit to its default user agent.
    webkit_settings_set_user_agent(settings, customUserAgent_ ? customUserAgent_->c_str() : nullptr);
}

std::shared_ptr<NSObject> WKWebView::serverTrust() const {
    GTlsCertificate* certificate = nullptr;
    GTlsCertificateFlags errors{};
    // A view with no TLS information, or with no certificate, describes no trust.
    if (!webkit_web_view_get_tls_info(webKitView(), &certificate, &errors) || certificate == nullptr) {
        return nullptr;
    }
    gchar* subject = g_tls_certificate_get_subject_name(certificate);
    auto trust =
        std::make_shared<NSString>(std::string("<SecTrust: ") + (subject != nullptr ? subject : "") + ">");
    g_free(subject);
    return trust;
}

gboolean WKWebView::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer data) {
    auto* view = static_cast<WKWebView*>(data);
    // Response decisions never reach the delegate; only navigation and new-window actions do.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        // What the view cannot show is not loaded at all; it is never handed to a download.
        if (webkit_response_policy_decision_is_mime_type_supported(
                WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
            webkit_policy_decision_use(decision);
        } else {
            webkit_policy_decision_ignore(decision);
        }
        return TRUE;
    }
    const auto self = view->strongSelf();
    const auto delegate = view->navigationDelegate();
    // Without an owner or a delegate, the navigation proceeds, as the delegate's default would
    // decide.
    if (!self || !delegate) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const auto navigationAction =
        navigationActionOf(action, type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION);
    delegate->webViewDecidePolicyForNavigationAction(self, navigationAction,
                                                     ku::makeDecisionHandler(decision));
    return TRUE;
}

void WKWebView::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* view = static_cast<WKWebView*>(data);
    const auto self = view->strongSelf();
    if (!self) {
        return;
    }
    // A load WebKit starts by itself, such as a clicked link, had no loadRequest and gets a fresh
    // navigation here. A load from loadRequest keeps the navigation already returned to its
    // caller.
    if (event == WEBKIT_LOAD_STARTED) {
        view->failed_ = false;
        view->committed_ = false;
        if (!view->navigation_) {
            view->navigation_ = std::make_shared<WKNavigation>();
        }
    }
    // Copied before the switch because the finished case resets navigation_, while the delegate
    // must still receive this load's navigation.
    const auto navigation = view->navigation_;
    const auto delegate = view->navigationDelegate();
    switch (event) {
    case WEBKIT_LOAD_STARTED:
        if (delegate) {
            delegate->webViewDidStartProvisionalNavigation(self, navigation);
        }
        break;
    case WEBKIT_LOAD_REDIRECTED:
        if (delegate) {
            delegate->webViewDidReceiveServerRedirectForProvisionalNavigation(self, navigation);
        }
        break;
    case WEBKIT_LOAD_COMMITTED:
        // Once the page has begun to arrive, the time-out no longer applies.
        view->committed_ = true;
        view->clearTimeout();
        if (delegate) {
            delegate->webViewDidCommitNavigation(self, navigation);
        }
        break;
    case WEBKIT_LOAD_FINISHED:
        view->clearTimeout();
        // The next load WebKit starts on its own will then get a new navigation.
        view->navigation_.reset();
        // A failed load has been reported already; WebKit ends it with "finished" as well.
        if (!view->failed_ && delegate) {
            delegate->webViewDidFinishNavigation(self, navigation);
        }
        break;
    }
}

gboolean WKWebView::onLoadFailed(WebKitWebView*, WebKitLoadEvent event, gchar*, GError* error,
                                 gpointer data) {
    auto* view = static_cast<WKWebView*>(data);
    // Recorded even when the view has no owner, so that the "finished" event which follows skips
    // the success report.
    view->failed_ = true;
    view->clearTimeout();
    const auto self = view->strongSelf();
    const auto delegate = view->navigationDelegate();
    if (!self || !delegate) {
        return TRUE;
    }
    auto failure =
        view->timedOut_
            ? std::make_shared<NSError>(NSURLErrorDomain, kURLErrorTimedOut, "The request timed out.")
            : std::make_shared<NSError>(NSURLErrorDomain, error != nullptr ? error->code : 0,
                                        error != nullptr ? error->message : "");
    // A failure after the page committed is a navigation failure; any earlier failure is
    // provisional.
    if (event == WEBKIT_LOAD_COMMITTED) {
        delegate->webViewDidFailNavigationWithError(self, view->navigation_, failure);
    } else {
        delegate->webViewDidFailProvisionalNavigationWithError(self, view->navigation_, failure);
    }
    // Handled: no error page replaces the page.
    return TRUE;
}

GtkWidget* WKWebView::onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
    auto* view = static_cast<WKWebView*>(data);
    const auto self = view->strongSelf();
    const auto delegate = view->UIDelegate();
    if (!self || !delegate) {
        return nullptr;
    }
    // A request for a new window targets no frame, whether the link named its window or not: WebKit
    // navigates a frame of that name itself when there is one and asks for a window only when not.
    const auto created = delegate->webViewCreateWebViewWithConfiguration(
        self, view->configuration_, navigationActionOf(action, true), std::make_shared<WKWindowFeatures>());
    // A returned view is discarded; returning null to WebKit refuses the window either way.
    if (created) {
        g_warning("WKUIDelegate: a web view for a new window is not supported here; the window is refused");
    }
    return nullptr;
}

void WKWebView::onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
    auto* view = static_cast<WKWebView*>(data);
    const auto self = view->strongSelf();
    // Reported only when the view has an owner and a navigation delegate.
    if (const auto delegate = view->navigationDelegate(); self && delegate) {
        delegate->webViewWebContentProcessDidTerminate(self);
    }
}

gboolean WKWebView::onScriptDialog(WebKitWebView*, WebKitScriptDialog*, gpointer) {
    // No user-interface delegate here shows JavaScript panels: the page gets the answer of a panel
    // that was dismissed.
    return TRUE;
}

gboolean WKWebView::onLoadTimedOut(gpointer data) {
    auto* view = static_cast<WKWebView*>(data);
    // Returning G_SOURCE_REMOVE ends the source, so its id is cleared first and clearTimeout will
    // not remove it a second time.
    view->timeoutSource_ = 0;
    // A load that committed in the meantime is left alone. Otherwise, stopping it makes WebKit
    // report a failure, which onLoadFailed turns into a time-out error.
    if (!view->committed_) {
        view->timedOut_ = true;
        webkit_web_view_stop_loading(view->webKitView());
    }
    return G_SOURCE_REMOVE;
}
