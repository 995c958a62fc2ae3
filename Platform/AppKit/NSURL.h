#pragma once
// An absolute URL, a value like Foundation's URL. The text it was made from is kept as its
// absoluteString; the components are read from it on demand.

#include <optional>
#include <string>

class NSURL {
public:
    // nullopt for a text that is not an absolute URL (no scheme, blanks or control characters,
    // a malformed authority).
    static std::optional<NSURL> URLWithString(const std::string& text);
    // The address as the web engine parsed it, kept as the engine wrote it; nullopt only for an empty
    // text. The engine is more lenient than URLWithString (it keeps an invalid percent escape such as
    // "%zz", for one), and every navigation it hands over has its URL all the same. Components of
    // such a URL are read leniently too.
    static std::optional<NSURL> URLFromWebEngine(const std::string& text);
    // file:// URL of an absolute file-system path, percent-encoded as the platform writes it.
    static NSURL fileURLWithPath(const std::string& path);

    const std::string& absoluteString() const { return text_; }
    std::string description() const { return text_; }
    // Lower-case scheme, host as written (empty when there is none).
    std::string scheme() const;
    std::string host() const;
    // The path with percent escapes left in place, and decoded.
    std::string percentEncodedPath() const;
    std::string path() const;
    // Last component of the path, decoded; trailing slashes are not components ("/a/b/" gives "b"),
    // the root path gives "/" and an empty path gives "".
    std::string lastPathComponent() const;
    bool isFileURL() const { return scheme() == "file"; }

    bool operator==(const NSURL& other) const { return text_ == other.text_; }
    bool operator!=(const NSURL& other) const { return !(*this == other); }

private:
    explicit NSURL(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

// Percent-decodes a URL component; nullopt when an escape is malformed. A decoded NUL is kept.
std::optional<std::string> NSURLPercentDecode(const std::string& component);
