#pragma once
// A modal alert: a message, an informative text and buttons, the first one the default.
//
// Nobody sits at the machines that run the tests, so the alert can be told to answer itself: when
// the environment variable KU_ALERT_ANSWER names one of its buttons ("OK", "Cancel"), the alert is
// shown as usual and then pressed on that button, as a person would. When KU_ALERT_RECORD names a
// file as well, what the alert showed is appended to it as one JSON line, read back from the shown
// dialog: {"style":…,"messageText":…,"informativeText":…,"buttons":[…],"answer":…}.

#include "NSObject.h"

#include <string>
#include <vector>

using NSModalResponse = long;
inline constexpr NSModalResponse NSAlertFirstButtonReturn = 1000;
inline constexpr NSModalResponse NSAlertSecondButtonReturn = 1001;
inline constexpr NSModalResponse NSAlertThirdButtonReturn = 1002;

enum NSAlertStyle : unsigned {
    NSAlertStyleWarning = 0,
    NSAlertStyleInformational = 1,
    NSAlertStyleCritical = 2,
};

class NSAlert : public NSObject {
public:
    const std::string& messageText() const { return messageText_; }
    void setMessageText(std::string text) { messageText_ = std::move(text); }
    const std::string& informativeText() const { return informativeText_; }
    void setInformativeText(std::string text) { informativeText_ = std::move(text); }
    NSAlertStyle alertStyle() const { return alertStyle_; }
    void setAlertStyle(NSAlertStyle style) { alertStyle_ = style; }

    // Buttons answer NSAlertFirstButtonReturn, then the next numbers, in the order they were added.
    void addButtonWithTitle(std::string title) { buttons_.push_back(std::move(title)); }
    const std::vector<std::string>& buttonTitles() const { return buttons_; }

    // Shows the alert application-modal, in front of the application's windows, and waits for the
    // answer; events keep flowing meanwhile. Closing the alert without a button answers the last one.
    NSModalResponse runModal();

private:
    std::string messageText_;
    std::string informativeText_;
    NSAlertStyle alertStyle_ = NSAlertStyleWarning;
    std::vector<std::string> buttons_;
};
