#include "CFObject.h"

#include <cstring>
#include <string>

namespace kuCF {
namespace {

bool isAlpha(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Characters that may stand unescaped in a URL.
bool isURLCharacter(unsigned char c) {
    return isAlpha(c) || isDigit(c) || (c != 0 && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr);
}

// Characters a path keeps as they are in a file URL.
bool isPathCharacter(unsigned char c) {
    return isAlpha(c) || isDigit(c) || (c != 0 && std::strchr("-._~/!$&'()*+,;=:@", c) != nullptr);
}

bool hasScheme(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || !isAlpha(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    for (std::size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Undoes %XX escapes; false for a broken escape or an escaped zero byte, which no path can hold.
bool unescape(const std::string& text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const int high = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low < 0 || (high == 0 && low == 0)) {
            return false;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// The path of a file URL, or false when the URL is something else.
bool filePath(const std::string& text, std::string& path) {
    const char scheme[] = "file://";
    const std::size_t schemeLength = sizeof scheme - 1;
    if (text.compare(0, schemeLength, scheme) != 0) {
        return false;
    }
    std::size_t start = schemeLength;
    if (text.compare(start, 9, "localhost") == 0) {
        start += 9;
    }
    if (start >= text.size() || text[start] != '/') {
        return false;
    }
    const std::size_t end = text.find_first_of("?#", start);
    return unescape(text.substr(start, end == std::string::npos ? std::string::npos : end - start), path);
}

} // namespace

std::string fileURLText(const std::string& path, bool directory) {
    static const char hex[] = "0123456789ABCDEF";
    std::string text = "file://";
    for (const char c : path) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (isPathCharacter(byte)) {
            text += c;
        } else {
            text += '%';
            text += hex[byte >> 4];
            text += hex[byte & 15];
        }
    }
    if (directory && (text.empty() || text.back() != '/')) {
        text += '/';
    }
    return text;
}

std::string resolvedText(const __CFURL& url) {
    if (url.base.empty() || hasScheme(url.string)) {
        return url.string;
    }
    // Our relative URLs are plain paths below a folder URL, so resolving them is appending.
    return url.base + url.string;
}

} // namespace kuCF

extern "C" {

CFURLRef CFURLCreateWithBytes(CFAllocatorRef, const UInt8* URLBytes, CFIndex length,
                              CFStringEncoding encoding, CFURLRef baseURL) {
    if (URLBytes == nullptr || length <= 0) {
        return nullptr;
    }
    if (encoding != kCFStringEncodingASCII && encoding != kCFStringEncodingUTF8) {
        return nullptr;
    }
    // Both encodings agree on ASCII; bytes above it are not URL characters unescaped.
    for (CFIndex i = 0; i < length; ++i) {
        if (!kuCF::isURLCharacter(URLBytes[i])) {
            return nullptr;
        }
    }
    std::string text(reinterpret_cast<const char*>(URLBytes), static_cast<std::size_t>(length));
    std::string base = baseURL != nullptr ? kuCF::resolvedText(*baseURL) : std::string();
    return new __CFURL(std::move(text), std::move(base)); // NOLINT(cppcoreguidelines-owning-memory)
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, UInt8* buffer,
                                         CFIndex maxBufLen) {
    if (url == nullptr || buffer == nullptr || maxBufLen <= 0) {
        return false;
    }
    std::string path;
    if (resolveAgainstBase || url->base.empty() || kuCF::hasScheme(url->string)) {
        if (!kuCF::filePath(kuCF::resolvedText(*url), path)) {
            return false;
        }
    } else if (!kuCF::unescape(url->string, path)) {
        return false;
    }
    // A folder's path has no final slash, the root's excepted.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    if (path.size() + 1 > static_cast<std::size_t>(maxBufLen)) {
        return false;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return true;
}

} // extern "C"
