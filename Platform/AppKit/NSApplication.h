#pragma once
// The application: its event loop, its windows and its delegate.

#include "NSObject.h"
#include "NSWindow.h"

#include <memory>
#include <vector>

class NSApplication;

class NSNotification;

class NSApplicationDelegate {
public:
    virtual ~NSApplicationDelegate() = default;
    virtual void applicationDidFinishLaunching(const NSNotification& notification) { (void)notification; }
    virtual void applicationWillTerminate(const NSNotification& notification) { (void)notification; }
    // Asked when the last window has closed: true ends the application.
    virtual bool applicationShouldTerminateAfterLastWindowClosed(NSApplication& sender) {
        (void)sender;
        return false;
    }
    virtual void applicationWillHide(const NSNotification& notification) { (void)notification; }
    virtual void applicationDidResignActive(const NSNotification& notification) { (void)notification; }
};

class NSApplication : public NSObject {
public:
    // The one application object; it lives as long as the process.
    static NSApplication& sharedApplication();

    std::shared_ptr<NSApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<NSApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    // Keeps the window for the application's lifetime and shows it in front.
    void addWindow(const std::shared_ptr<NSWindow>& window);
    const std::vector<std::shared_ptr<NSWindow>>& windows() const { return windows_; }

    // Brings the application's windows to the front.
    void activateIgnoringOtherApps(bool flag);
    void hide();
    // Runs the event loop until terminate().
    void run();
    // Tells the delegate, then ends the event loop.
    void terminate();

    // Called by windows.
    void windowDidClose(NSWindow& window);
    void windowActivityChanged();

    NSApplication() = default;

private:
    std::shared_ptr<NSApplicationDelegate> delegate_;
    std::vector<std::shared_ptr<NSWindow>> windows_;
    bool active_ = false;
    bool running_ = false;
    bool terminating_ = false;
};

// The application's interface description, what an Info.plist and main storyboard hold on the
// desktop platform: the application defines both functions, NSApplicationMain calls them.
namespace NSMainStoryboard {
std::shared_ptr<NSApplicationDelegate> instantiateApplicationDelegate();
std::shared_ptr<NSWindow> instantiateMainWindow();
} // namespace NSMainStoryboard

// Starts the toolkit (the display comes from DISPLAY), makes the delegate and the main window from
// the interface description, runs the event loop until the application terminates, then ends the
// process with status 0. Without a display it ends the process with status 1.
int NSApplicationMain(int argc, char* argv[]);
