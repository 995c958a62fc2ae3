#pragma once
// The settings a web view is made with. Only the defaults exist here.

#include "NSObject.h"

class WKWebViewConfiguration : public NSObject {};
