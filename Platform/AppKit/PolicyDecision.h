#pragma once
// The decision handler handed to a navigation delegate: the first call decides for WebKit, later
// calls are ignored, and a handler dropped without a call lets the navigation proceed, as WebKit
// itself would, with a warning.

#include "GObjectPtr.h"
#include "WKNavigationDelegate.h"

#include <webkit2/webkit2.h>

namespace ku {

WKNavigationActionDecisionHandler makeDecisionHandler(WebKitPolicyDecision* decision);

} // namespace ku
