/*
 * Implements the single application object. It keeps every window added, tracks whether any of
 * them is active, and brackets gtk_main with delegate notifications. Flags stop run from nesting
 * and terminate from repeating. They also let terminate take effect even when it is called before
 * the loop starts.
 */
#include "NSApplication.h"

#include "NSNotificationCenter.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <new>

namespace {

const std::string kDidFinishLaunching = "NSApplicationDidFinishLaunchingNotification";
const std::string kWillTerminate = "NSApplicationWillTerminateNotification";
const std::string kWillHide = "NSApplicationWillHideNotification";
const std::string kDidResignActive = "NSApplicationDidResignActiveNotification";

} // namespace

// Placement new into static storage means the destructor never runs, so the held windows and
// delegate are not torn down during static destruction at exit.
NSApplication& NSApplication::sharedApplication() {
    // Never destroyed, like the platform's application object: what it holds (windows, controllers,
    // the delegate) stays reachable until the process is gone.
    alignas(NSApplication) static unsigned char storage[sizeof(NSApplication)];
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): owned by no one, on purpose
    static NSApplication* const application = ::new (storage) NSApplication();
    return *application;
}

void NSApplication::addWindow(const std::shared_ptr<NSWindow>& window) {
    // Null windows and windows already in the list are ignored; windows are never removed.
    if (window && std::find(windows_.begin(), windows_.end(), window) == windows_.end()) {
        windows_.push_back(window);
    }
}

// The flag is ignored. The application becomes active, and each visible window is presented.
void NSApplication::activateIgnoringOtherApps(bool) {
    active_ = true;
    for (const auto& window : windows_) {
        if (window->isVisible()) {
            gtk_window_present(window->gtkWindow());
        }
    }
}

// The delegate is told before any window is iconified; the active state is left to
// windowActivityChanged.
void NSApplication::hide() {
    if (delegate_) {
        delegate_->applicationWillHide(NSNotification(kWillHide, nullptr));
    }
    for (const auto& window : windows_) {
        if (window->isVisible()) {
            gtk_window_iconify(window->gtkWindow());
        }
    }
}

void NSApplication::run() {
    if (running_) {
        return;
    }
    running_ = true;
    if (delegate_) {
        delegate_->applicationDidFinishLaunching(NSNotification(kDidFinishLaunching, nullptr));
    }
    // A delegate that terminates during launch sets terminating_, and gtk_main would then never be
    // quit, so it is skipped.
    if (!terminating_) {
        gtk_main();
    }
    running_ = false;
}

void NSApplication::terminate() {
    if (terminating_) {
        return;
    }
    terminating_ = true;
    if (delegate_) {
        delegate_->applicationWillTerminate(NSNotification(kWillTerminate, nullptr));
    }
    // gtk_main_quit is valid only inside a running loop; the level is 0 when terminate comes
    // before run or after it has returned.
    if (gtk_main_level() > 0) {
        gtk_main_quit();
    }
}

void NSApplication::windowDidClose(NSWindow&) {
    // Closed windows stay in windows_, so openness is checked per window.
    const bool anyOpen =
        std::any_of(windows_.begin(), windows_.end(), [](const auto& window) { return !window->isClosed(); });
    if (!anyOpen && delegate_ && delegate_->applicationShouldTerminateAfterLastWindowClosed(*this)) {
        terminate();
    }
}

void NSApplication::windowActivityChanged() {
    const bool anyActive =
        std::any_of(windows_.begin(), windows_.end(), [](const auto& window) { return window->isActive(); });
    // The notification is sent only on the change from active to inactive, so repeated changes
    // with no active window send it once.
    if (active_ && !anyActive) {
        active_ = false;
        if (delegate_) {
            delegate_->applicationDidResignActive(NSNotification(kDidResignActive, nullptr));
        }
    } else if (anyActive) {
        active_ = true;
    }
}
