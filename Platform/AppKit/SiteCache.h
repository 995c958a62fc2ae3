#pragma once
// The web engine's caches for one site. WebKitGTK loads a request with no cache policy of its own:
// a cached answer is revalidated with the validators it came with, and a "304 Not Modified" shows
// the earlier answer. A load that must ignore every cache therefore first drops what the disk and
// memory caches hold for the site; cookies and site storage stay.

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace ku {

// Drops the cached answers of the site of `host` (the host itself or a domain it belongs to, the
// host written in any case), then calls `then` from the main loop, whether or not anything was
// found or could be dropped.
void forgetSiteCache(WebKitWebView* view, const std::string& host, std::function<void()> then);

} // namespace ku
