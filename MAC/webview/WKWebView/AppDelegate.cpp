/*
 * Implements the application's lifecycle callbacks: all of them do nothing, except that the
 * application quits as soon as its last window closes.
 */
#include "AppDelegate.h"

void AppDelegate::applicationDidFinishLaunching(const NSNotification&) {}

void AppDelegate::applicationWillTerminate(const NSNotification&) {}

bool AppDelegate::applicationShouldTerminateAfterLastWindowClosed(NSApplication&) {
    return true;
}

void AppDelegate::applicationWillHide(const NSNotification&) {}

void AppDelegate::applicationDidResignActive(const NSNotification&) {}
