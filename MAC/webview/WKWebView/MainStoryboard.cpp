// The viewer's interface description: one window whose ViewController shows, filling it, the view
// of a WebViewController, the one that loads the buildup page.

#include "AppDelegate.h"
#include "ViewController.h"
#include "WebViewController.h"

#include <Cocoa.h>

namespace {

// Pins content to all four edges of container so that it grows and shrinks with it. Autoresizing
// has to be switched off first, or the constraints it generates would conflict with these four.
void fill(const std::shared_ptr<NSView>& container, const std::shared_ptr<NSView>& content) {
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    container->addSubview(content);
    NSLayoutConstraint::activateConstraints({
        content->topAnchor().constraintEqualToAnchor(container->topAnchor()),
        content->bottomAnchor().constraintEqualToAnchor(container->bottomAnchor()),
        content->leftAnchor().constraintEqualToAnchor(container->leftAnchor()),
        content->rightAnchor().constraintEqualToAnchor(container->rightAnchor()),
    });
}

} // namespace

// Makes a fresh delegate on each call; the delegate holds no state.
std::shared_ptr<NSApplicationDelegate> NSMainStoryboard::instantiateApplicationDelegate() {
    return std::make_shared<AppDelegate>();
}

// Builds a 1200 by 800 window at the origin that can be closed, minimised and resized. Closing it
// ends the process through AppDelegate.
std::shared_ptr<NSWindow> NSMainStoryboard::instantiateMainWindow() {
    auto window = std::make_shared<NSWindow>(
        CGRectMake(0, 0, 1200, 800), NSWindowStyleMaskTitled | NSWindowStyleMaskClosable |
                                         NSWindowStyleMaskMiniaturizable | NSWindowStyleMaskResizable);
    window->setTitle("browsePane");

    // One empty coder builds both controllers.
    const NSCoder coder;
    const auto viewController = std::make_shared<ViewController>(coder);
    window->setContentViewController(viewController);

    // This WebViewController is a separate instance from the one ViewController creates for
    // itself. This one is shown and, once its view loads, loads the start address.
    const auto pageController = std::make_shared<WebViewController>(coder);
    viewController->addChildViewController(pageController);
    fill(viewController->view(), pageController->view());
    return window;
}
