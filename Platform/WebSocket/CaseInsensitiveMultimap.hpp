#pragma once

#include <cctype>
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

namespace SimpleWeb {

// HTTP field names compare without regard to case, so the extra upgrade header
// fields are kept in a multimap keyed that way.
struct CaseInsensitiveEqual {
    bool operator()(const std::string& a, const std::string& b) const noexcept {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i]))) {
                return false;
            }
        }
        return true;
    }
};

struct CaseInsensitiveHash {
    std::size_t operator()(const std::string& text) const noexcept {
        std::size_t hash = 0;
        for (char c : text) {
            hash ^= std::hash<int>()(std::tolower(static_cast<unsigned char>(c))) + 0x9e3779b9 + (hash << 6) +
                    (hash >> 2);
        }
        return hash;
    }
};

using CaseInsensitiveMultimap =
    std::unordered_multimap<std::string, std::string, CaseInsensitiveHash, CaseInsensitiveEqual>;

} // namespace SimpleWeb
