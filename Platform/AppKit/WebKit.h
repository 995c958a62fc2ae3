#pragma once
// The web view and its delegates.

#include "WKNavigationAction.h"
#include "WKNavigationDelegate.h"
#include "WKUIDelegate.h"
#include "WKWebView.h"
#include "WKWebViewConfiguration.h"
