/*
 * Drops the disk and memory cache entries of one site in two asynchronous steps. forgetSiteCache
 * asks the website data manager for its cached entries, onFetched keeps those whose name belongs
 * to the host and asks for their removal, and onRemoved reports how that went. A heap-allocated
 * Forgetting carries the manager, the lowered host and the continuation through both callbacks.
 * Each step takes it into a unique_ptr and releases it only to hand it to the next call, so on
 * every path it is freed once and `then` runs once.
 */
#include "SiteCache.h"

#include <memory>

namespace ku {
namespace {

constexpr auto kCacheTypes =
    static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_DISK_CACHE | WEBKIT_WEBSITE_DATA_MEMORY_CACHE);

struct Forgetting {
    WebKitWebsiteDataManager* manager; // the default context's, alive as long as the process
    std::string host;                  // in lower case
    std::function<void()> then;
};

// Host names compare without regard to case (RFC 3986, 3.2.2); the engine writes its sites' names
// in lower case, whatever case the address that was loaded wrote the host in.
std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = g_ascii_tolower(c);
    }
    return text;
}

// The engine names cached data by registrable domain ("example.org" for "www.example.org").
bool belongsToSite(const std::string& host, const char* site) {
    // A null site name counts as empty and matches no host.
    const std::string name = lowerCase(site != nullptr ? site : "");
    if (name.empty() || host.size() < name.size()) {
        return false;
    }
    return host == name || (host.compare(host.size() - name.size(), name.size(), name) == 0 &&
                            host[host.size() - name.size() - 1] == '.');
}

void onRemoved(GObject* source, GAsyncResult* result, gpointer data) {
    // Owns the Forgetting from here on; it is freed after `then` returns, whether or not the
    // removal succeeded.
    const std::unique_ptr<Forgetting> forgetting(static_cast<Forgetting*>(data));
    GError* error = nullptr;
    if (!webkit_website_data_manager_remove_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, &error)) {
        g_warning("the cache of %s could not be dropped: %s", forgetting->host.c_str(),
                  error != nullptr ? error->message : "no reason given");
        g_clear_error(&error);
    }
    forgetting->then();
}

void onFetched(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Forgetting> forgetting(static_cast<Forgetting*>(data));
    GError* error = nullptr;
    GList* all =
        webkit_website_data_manager_fetch_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, &error);
    // A failed listing is only warned about; whatever list came back is still searched, and the
    // continuation still runs.
    if (error != nullptr) {
        g_warning("the cache could not be listed: %s", error->message);
        g_clear_error(&error);
    }
    GList* site = nullptr;
    for (GList* item = all; item != nullptr; item = item->next) {
        auto* entry = static_cast<WebKitWebsiteData*>(item->data);
        if (belongsToSite(forgetting->host, webkit_website_data_get_name(entry))) {
            // `site` only borrows the entries; their references stay with `all` until it is freed
            // below.
            site = g_list_prepend(site, entry);
        }
    }
    if (site == nullptr) {
        g_list_free_full(all, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
        forgetting->then();
        return;
    }
    WebKitWebsiteDataManager* manager = forgetting->manager;
    // Ownership of the Forgetting passes to onRemoved here; both lists are freed only after remove
    // has been called with them.
    webkit_website_data_manager_remove(manager, kCacheTypes, site, nullptr, &onRemoved, forgetting.release());
    g_list_free(site);
    g_list_free_full(all, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
}

} // namespace

void forgetSiteCache(WebKitWebView* view, const std::string& host, std::function<void()> then) {
    WebKitWebsiteDataManager* manager = webkit_web_view_get_website_data_manager(view);
    if (manager == nullptr || host.empty()) {
        then();
        return;
    }
    auto forgetting = std::make_unique<Forgetting>(Forgetting{manager, lowerCase(host), std::move(then)});
    webkit_website_data_manager_fetch(manager, kCacheTypes, nullptr, &onFetched, forgetting.release());
}

} // namespace ku
