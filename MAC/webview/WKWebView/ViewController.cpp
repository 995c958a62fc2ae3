/*
 * Controls the main window. Once its view loads, it titles the window, subscribes to every log
 * announcement and hands itself as delegate to its own hidden WebViewController. That controller's
 * react() then schedules a call back to output() on the main queue. Both constructors create the
 * hidden controller the same way.
 */
#include "ViewController.h"

#include "OutputText.h"

ViewController::ViewController(std::optional<std::string> nibNameOrNil,
                               std::shared_ptr<NSBundle> nibBundleOrNil)
    : NSViewController(std::move(nibNameOrNil), std::move(nibBundleOrNil)),
      webViewController_(std::make_shared<WebViewController>(std::nullopt, nullptr)) {}

ViewController::ViewController(const NSCoder& coder)
    : NSViewController(coder),
      webViewController_(std::make_shared<WebViewController>(std::nullopt, nullptr)) {}

void ViewController::viewWillAppear() {
    NSViewController::viewWillAppear();
    // Activates the viewer even when another application is frontmost.
    NSApplication::sharedApplication().activateIgnoringOtherApps(true);
}

// Called by the notification center for each log announcement and by react(); it shows nothing.
void ViewController::output() {}

void ViewController::viewDidLoad() {
    NSViewController::viewDidLoad();
    // The view may not be in a window yet when it loads; in that case the title is left alone.
    if (const auto window = view()->window()) {
        window->setTitle("Kavrel-Uston BIM Plugin");
    }
    NSNotificationCenter::defaultCenter().addObserver(self<ViewController>(), &ViewController::output,
                                                      notifyKeyOutput, nullptr);
    // The delegate must be set before react(), which schedules output() only when a delegate is
    // present.
    webViewController_->delegate = self<ViewController>();
    webViewController_->react();
}

std::shared_ptr<NSObject> ViewController::representedObject() const {
    return NSViewController::representedObject();
}

void ViewController::setRepresentedObject(std::shared_ptr<NSObject> object) {
    NSViewController::setRepresentedObject(std::move(object));
}
