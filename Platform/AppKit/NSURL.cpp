/*
 * Checks and keeps URL text, and reads its components on demand by parsing that text with GLib's
 * GUri. URLWithString accepts only text without blanks or control characters that parses strictly;
 * URLFromWebEngine keeps any non-empty text. Each component getter parses anew, strictly first and
 * then leniently, and decoding percent escapes falls back to the encoded form.
 */
#include "NSURL.h"

#include <glib.h>

#include <algorithm>
#include <memory>

namespace {

using UriPtr = std::unique_ptr<GUri, decltype(&g_uri_unref)>;

UriPtr parseStrictly(const std::string& text) {
    // G_URI_FLAGS_ENCODED leaves escapes as written, so components come back percent-encoded.
    return UriPtr(g_uri_parse(text.c_str(), G_URI_FLAGS_ENCODED, nullptr), &g_uri_unref);
}

// A text that URLWithString accepted parses strictly, so its components never change; only an
// address from the web engine can need the lenient reading.
UriPtr parse(const std::string& text) {
    UriPtr uri = parseStrictly(text);
    if (!uri) {
        uri.reset(g_uri_parse(
            text.c_str(), static_cast<GUriFlags>(G_URI_FLAGS_ENCODED | G_URI_FLAGS_PARSE_RELAXED), nullptr));
    }
    return uri;
}

std::string orEmpty(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

bool hasBlankOrControl(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes up to 0x20 cover space and all C0 controls; 0x7f is DEL.
        return byte <= 0x20 || byte == 0x7f;
    });
}

} // namespace

std::optional<NSURL> NSURL::URLWithString(const std::string& text) {
    if (text.empty() || hasBlankOrControl(text)) {
        return std::nullopt;
    }
    const UriPtr uri = parseStrictly(text);
    if (!uri) {
        return std::nullopt;
    }
    // The stored text is the caller's, not GLib's re-serialised form.
    return NSURL(text);
}

std::optional<NSURL> NSURL::URLFromWebEngine(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return NSURL(text);
}

NSURL NSURL::fileURLWithPath(const std::string& path) {
    std::unique_ptr<gchar, decltype(&g_free)> uri(g_filename_to_uri(path.c_str(), nullptr, nullptr), &g_free);
    // When GLib cannot convert the path, the path is prefixed as given, without encoding.
    return NSURL(uri ? std::string(uri.get()) : "file://" + path);
}

std::string NSURL::scheme() const {
    const UriPtr uri = parse(text_);
    std::string scheme = uri ? orEmpty(g_uri_get_scheme(uri.get())) : std::string();
    // Lower-cased with the ASCII rule, so the result does not depend on locale.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](char c) { return static_cast<char>(g_ascii_tolower(c)); });
    return scheme;
}

std::string NSURL::host() const {
    const UriPtr uri = parse(text_);
    return uri ? orEmpty(g_uri_get_host(uri.get())) : std::string();
}

std::string NSURL::percentEncodedPath() const {
    const UriPtr uri = parse(text_);
    return uri ? orEmpty(g_uri_get_path(uri.get())) : std::string();
}

std::string NSURL::path() const {
    const std::string encoded = percentEncodedPath();
    // A path with a malformed escape comes back still encoded.
    return NSURLPercentDecode(encoded).value_or(encoded);
}

std::string NSURL::lastPathComponent() const {
    std::string encoded = percentEncodedPath();
    if (encoded.empty()) {
        return std::string();
    }
    // "/a/b/" trims to "/a/b"; "///" trims to "/", which is returned as it is.
    while (encoded.size() > 1 && encoded.back() == '/') {
        encoded.pop_back();
    }
    if (encoded == "/") {
        return encoded;
    }
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is the component.
    const std::string component = encoded.substr(encoded.rfind('/') + 1);
    return NSURLPercentDecode(component).value_or(component);
}

std::optional<std::string> NSURLPercentDecode(const std::string& component) {
    std::unique_ptr<GBytes, decltype(&g_bytes_unref)> bytes(
        g_uri_unescape_bytes(component.c_str(), static_cast<gssize>(component.size()), nullptr, nullptr),
        &g_bytes_unref);
    // Null means an escape was malformed.
    if (!bytes) {
        return std::nullopt;
    }
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
    // Built from the size, so decoded NUL bytes stay in the string.
    return std::string(data != nullptr ? data : "", size);
}
