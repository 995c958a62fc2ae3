#pragma once
// The main window's controller: titles the window, brings the viewer to the front and listens to
// the viewer's log announcements.

#include "FeedBack.h"
#include "WebViewController.h"

#include <Cocoa.h>

#include <memory>
#include <optional>
#include <string>

class ViewController : public NSViewController, public feedBack {
public:
    ViewController(std::optional<std::string> nibNameOrNil, std::shared_ptr<NSBundle> nibBundleOrNil);
    explicit ViewController(const NSCoder& coder);

    // A controller of its own that is never shown: it only reports back to this one.
    const std::shared_ptr<WebViewController>& webViewController() const { return webViewController_; }

    void viewWillAppear() override;
    void output() override;
    void viewDidLoad() override;
    std::shared_ptr<NSObject> representedObject() const override;
    void setRepresentedObject(std::shared_ptr<NSObject> object) override;

private:
    const std::shared_ptr<WebViewController> webViewController_;
};
