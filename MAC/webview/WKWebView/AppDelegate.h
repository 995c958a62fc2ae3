/*
 * Declares the application delegate. Every lifecycle hook is an empty override except the
 * last-window query, whose answer of true ends the process when the only window closes.
 */
#pragma once

#include <Cocoa.h>

class AppDelegate : public NSObject, public NSApplicationDelegate {
public:
    AppDelegate() = default;

    void applicationDidFinishLaunching(const NSNotification& aNotification) override;
    void applicationWillTerminate(const NSNotification& aNotification) override;
    // Closing the viewer's window ends the viewer.
    bool applicationShouldTerminateAfterLastWindowClosed(NSApplication& sender) override;
    void applicationWillHide(const NSNotification& notification) override;
    void applicationDidResignActive(const NSNotification& notification) override;
};
