/*
 * Builds the bracketed debug descriptions of frames and navigation actions, naming each object's
 * address and its fields.
 */
#include "WKNavigationAction.h"

#include <cstdio>

namespace {

std::string address(const void* object) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", object);
    return text;
}

} // namespace

std::string WKFrameInfo::description() const {
    return "<WKFrameInfo: " + address(this) + "; isMainFrame = " + (mainFrame_ ? "YES" : "NO") +
           "; name = \"" + name_ + "\">";
}

std::string WKNavigationAction::description() const {
    // A navigation that asks for a new window has no target frame and prints "(null)" in its
    // place.
    return "<WKNavigationAction: " + address(this) + "; navigationType = " + std::to_string(navigationType_) +
           "; request = " + request_.description() +
           "; targetFrame = " + (targetFrame_ ? targetFrame_->description() : std::string("(null)")) + ">";
}
