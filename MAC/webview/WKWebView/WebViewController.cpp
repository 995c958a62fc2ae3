/*
 * Builds the page view, loads the start address and logs each navigation step. viewDidLoad creates
 * the web view, makes this controller its navigation and UI delegate and pins it to the view's
 * edges. It then loads the first command-line argument with caches ignored, adding the client
 * token as a request header when the environment holds one. Each navigation callback appends a
 * numbered or named line to the shared log through announce(), which also posts the output
 * notification. Because the log is touched on the main thread only, these methods run there too.
 */
#include "WebViewController.h"

#include "OutputText.h"

namespace {

// The request header that carries the client token.
const char* const kTokenHeader = "X-QVXclient-Token";
// The add-on hands the token over in the environment, where other users cannot read it, not on
// the command line.
const char* const kTokenVariable = "KU_CLIENT_TOKEN";

// Answers none when the variable is missing or empty, so an empty header is never sent.
std::optional<std::string> clientToken() {
    const auto environment = NSProcessInfo::processInfo().environment();
    const auto token = environment.find(kTokenVariable);
    if (token == environment.end() || token->second.empty()) {
        return std::nullopt;
    }
    return token->second;
}

} // namespace

WebViewController::WebViewController(std::optional<std::string> nibNameOrNil,
                                     std::shared_ptr<NSBundle> nibBundleOrNil)
    : NSViewController(std::move(nibNameOrNil), std::move(nibBundleOrNil)) {}

WebViewController::WebViewController(const NSCoder& coder) : NSViewController(coder) {}

// Appends to the log and posts notifyKeyOutput with this controller as sender. ViewController
// observes that name from any sender.
void WebViewController::announce(const std::string& text) {
    logAnnouncement(text, self<WebViewController>());
}

void WebViewController::viewWillAppear() {
    NSViewController::viewWillAppear();
}

// An item that is not a web view logs "nil" for all four fields. The four entries carry no line
// feed of their own, so they run together in the log.
void WebViewController::output(const std::shared_ptr<NSObject>& item) {
    const auto webView = std::dynamic_pointer_cast<WKWebView>(item);
    const std::string scrollView = webView ? NSDescription(webView->scrollView()) : "nil";
    const std::string title = webView ? webView->title() : "nil";
    // customUserAgent is optional; a missing one is logged as "nil", just as a missing web view
    // is.
    const std::string userAgent = webView && webView->customUserAgent() ? *webView->customUserAgent() : "nil";
    const std::string serverTrust = webView ? NSDescription(webView->serverTrust()) : "nil";
    outputText += "ScrollView : " + scrollView;
    outputText += "Title : " + title;
    outputText += "UserAgent : " + userAgent;
    outputText += "serverTrust : " + serverTrust;
    // Posts the same notification that announce() would, after all four pieces are in the log.
    NSNotificationCenter::defaultCenter().postNotificationName(notifyKeyOutput, self<WebViewController>());
}

void WebViewController::webViewDidStartProvisionalNavigation(const std::shared_ptr<WKWebView>&,
                                                             const std::shared_ptr<WKNavigation>&) {
    // Steps 1 to 3 follow step 0 from viewDidLoad. A redirect or a failure logs its own unnumbered
    // line in between.
    announce("1. The web content is loaded in the WebView.\n");
}

void WebViewController::webViewDidCommitNavigation(const std::shared_ptr<WKWebView>&,
                                                   const std::shared_ptr<WKNavigation>&) {
    announce("2. The WebView begins to receive web content.\n");
}

void WebViewController::webViewDidFinishNavigation(const std::shared_ptr<WKWebView>& webView,
                                                   const std::shared_ptr<WKNavigation>&) {
    // With no web view or no URL the address is left empty, so the line reads "navigating to url
    // finished".
    const auto url = webView ? webView->URL() : std::nullopt;
    announce("3. The navigating to url " + (url ? url->absoluteString() : std::string()) + " finished.\n");
}

void WebViewController::webViewWebContentProcessDidTerminate(const std::shared_ptr<WKWebView>&) {
    announce("The Web Content Process is finished.\n");
}

void WebViewController::webViewDidFailNavigationWithError(const std::shared_ptr<WKWebView>&,
                                                          const std::shared_ptr<WKNavigation>&,
                                                          const std::shared_ptr<NSError>&) {
    announce("An error didFail occured.\n");
}

void WebViewController::webViewDidFailProvisionalNavigationWithError(const std::shared_ptr<WKWebView>&,
                                                                     const std::shared_ptr<WKNavigation>&,
                                                                     const std::shared_ptr<NSError>&) {
    announce("An error didFailProvisionalNavigation occured.\n");
}

void WebViewController::webViewDidReceiveServerRedirectForProvisionalNavigation(
    const std::shared_ptr<WKWebView>&, const std::shared_ptr<WKNavigation>&) {
    announce("The WebView received a server redirect.\n");
}

// Logs the greeting at once, then queues output() on the delegate for a later turn of the main
// loop. With no delegate, only the greeting is logged. The lambda holds its own copy of the
// delegate pointer, which keeps the delegate alive until the call runs.
void WebViewController::react() {
    outputText += "\nHi. How are you? Here is the \"dummy\" react function speaking!\n\n";
    if (const auto listener = delegate) {
        DispatchQueue::main().async([listener] { listener->output(); });
    }
}

void WebViewController::viewDidLoad() {
    NSViewController::viewDidLoad();
    // The title is blanked only if the view already sits in a window when it loads.
    if (const auto window = view()->window()) {
        window->setTitle("");
    }
    announce("0. WebViewController View loaded.\n");

    const auto configuration = std::make_shared<WKWebViewConfiguration>();
    // Starts with a zero-sized frame; the constraints below give the web view its size.
    myWebView = std::make_shared<WKWebView>(CGRect::zero(), configuration);
    myWebView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Navigation policy, step logging and new-window requests all come back to this controller.
    myWebView->setNavigationDelegate(self<WebViewController>());
    myWebView->setUIDelegate(self<WebViewController>());
    view()->addSubview(myWebView);
    NSLayoutConstraint::activateConstraints({
        myWebView->topAnchor().constraintEqualToAnchor(view()->topAnchor()),
        myWebView->bottomAnchor().constraintEqualToAnchor(view()->bottomAnchor()),
        myWebView->leftAnchor().constraintEqualToAnchor(view()->leftAnchor()),
        myWebView->rightAnchor().constraintEqualToAnchor(view()->rightAnchor()),
    });

    // arguments[0] is the program itself. The start address is arguments[1], which main has
    // already checked parses as a URL.
    const auto& arguments = NSProcessInfo::processInfo().arguments();
    const auto startAddress = arguments.size() > 1 ? NSURL::URLWithString(arguments[1]) : std::nullopt;
    if (!startAddress) {
        // main refuses to start without one; nothing to load.
        return;
    }
    // Ignores local and remote caches, so each launch fetches the page anew; the timeout is the
    // default one.
    NSURLRequest request(startAddress, NSURLRequestReloadIgnoringLocalAndRemoteCacheData,
                         NSURLRequestDefaultTimeoutInterval);
    // Without a token, the page is requested without the header.
    if (const auto token = clientToken()) {
        request.setValueForHTTPHeaderField(*token, kTokenHeader);
    }
    myWebView->loadRequest(request);
}
