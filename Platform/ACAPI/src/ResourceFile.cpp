/*
 * Reads the add-on's resource file and parses it into a map keyed by kind, resource ID and index.
 * Load reads the whole file, up to MaxFileSize, into memory and hands it to Parse. Parse splits
 * the text at line feeds, strips one trailing CR and numbers the lines from 1 for ParseLine, which
 * records bad or repeated lines in errors instead of failing. The tuple ordering keeps each list
 * of one kind and ID contiguous and sorted by index, which GetList relies on.
 */
#include "ResourceFile.h"

#include <cstdio>
#include <memory>
#include <string>

namespace ACAPI {
namespace {

// Files larger than this are not resource files of ours.
constexpr std::size_t MaxFileSize = 1 << 20;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Reads the next blank-separated field from pos; false when there is none.
bool NextField(const std::string& line, size_t& pos, std::string& field) {
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    const size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos]))
        ++pos;
    field = line.substr(start, pos - start);
    return !field.empty();
}

// A decimal number of at most max, digits only.
bool ParseNumber(const std::string& field, UInt64 max, UInt64& value) {
    // More than 10 digits is refused before the loop, so value stays below 10^10 and cannot
    // overflow. For example, 4294967295 passes the 32-bit limit, and 4294967296 fails at the max
    // check.
    if (field.empty() || field.size() > 10)
        return false;
    value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<UInt64>(c - '0');
    }
    return value <= max;
}

} // namespace

ResourceFile ResourceFile::Parse(const std::string& text) {
    ResourceFile file;
    UInt32 lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        // A text ending in '\n' gives no empty last line, because start then equals the size and
        // the loop stops.
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        file.ParseLine(line, ++lineNumber);
        start = end + 1;
    }
    return file;
}

bool ResourceFile::Load(const std::string& path, ResourceFile& file, std::string& errorText) {
    // "e": close-on-exec, so that no program the host starts meanwhile inherits it.
    const std::unique_ptr<FILE, decltype(&std::fclose)> stream(std::fopen(path.c_str(), "rbe"), &std::fclose);
    if (!stream) {
        errorText = "cannot be opened";
        return false;
    }
    std::string content;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0) {
        content.append(buffer, got);
        // Checked after each append, so a file just over 1 << 20 bytes is refused without reading
        // the rest, while a file of exactly that size is accepted.
        if (content.size() > MaxFileSize) {
            errorText = "not a resource file of a sensible size";
            return false;
        }
    }
    if (std::ferror(stream.get()) != 0) {
        errorText = "cannot be read";
        return false;
    }
    // Only unreadable or oversized files fail. A file full of bad lines still loads, and its
    // problems are listed by GetErrors.
    file = Parse(content);
    return true;
}

void ResourceFile::ParseLine(const std::string& line, UInt32 lineNumber) {
    size_t pos = 0;
    std::string keyword;
    // A keyword starting with '#' makes the line a comment whatever follows, as in "#note x". An
    // empty or all-blank line gives no field and is skipped.
    if (!NextField(line, pos, keyword) || keyword[0] == '#')
        return;

    std::string first;
    std::string second;
    UInt64 a = 0;
    UInt64 b = 0;
    if (keyword == "MDID") {
        std::string rest;
        if (!NextField(line, pos, first) || !NextField(line, pos, second) || NextField(line, pos, rest) ||
            !ParseNumber(first, 0xFFFFFFFFu, a) || !ParseNumber(second, 0xFFFFFFFFu, b)) {
            errors.push_back({lineNumber, "MDID needs two decimal 32-bit values"});
            return;
        }
        if (hasModuleID) {
            errors.push_back({lineNumber, "a second MDID"});
            return;
        }
        hasModuleID = true;
        moduleID = {static_cast<UInt32>(a), static_cast<UInt32>(b)};
        return;
    }

    Kind kind;
    if (keyword == "STR")
        kind = StringKind;
    else if (keyword == "MENU")
        kind = MenuKind;
    else if (keyword == "DIALOG")
        kind = DialogKind;
    else {
        errors.push_back({lineNumber, "unknown keyword " + keyword});
        return;
    }
    if (!NextField(line, pos, first) || !ParseNumber(first, 32767, a) || a == 0) {
        errors.push_back({lineNumber, "resource identifier must be 1..32767"});
        return;
    }
    if (!NextField(line, pos, second) || !ParseNumber(second, 32767, b) || (kind == StringKind && b == 0)) {
        errors.push_back(
            {lineNumber, kind == StringKind ? "index must be 1..32767" : "index must be 0..32767"});
        return;
    }
    // The text starts after the one blank or TAB that ends the index.
    const std::string text = pos < line.size() ? line.substr(pos + 1) : std::string();
    const Key key(kind, static_cast<GSResID>(a), static_cast<Int32>(b));
    if (!entries.emplace(key, text).second)
        errors.push_back({lineNumber, "repeats an entry given before"});
}

bool ResourceFile::GetString(GSResID resID, Int32 index, std::string& text) const {
    const auto found = entries.find(Key(StringKind, resID, index));
    if (found == entries.end())
        return false;
    text = found->second;
    return true;
}

bool ResourceFile::GetList(Kind kind, GSResID resID, std::vector<std::string>& strings) const {
    strings.clear();
    // Index 0 sorts first, so lower_bound lands on the first entry of this kind and ID. The loop
    // stops at the first key of another kind or ID.
    auto it = entries.lower_bound(Key(kind, resID, 0));
    for (; it != entries.end() && std::get<0>(it->first) == kind && std::get<1>(it->first) == resID; ++it) {
        const size_t index = static_cast<size_t>(std::get<2>(it->first));
        // Gaps become empty strings: indices 0 and 3 give a vector of four with [1] and [2] empty.
        // The answer is false only when no entry of this kind and ID exists.
        if (strings.size() <= index)
            strings.resize(index + 1);
        strings[index] = it->second;
    }
    return !strings.empty();
}

bool ResourceFile::GetMenu(GSResID resID, std::vector<std::string>& strings) const {
    return GetList(MenuKind, resID, strings);
}

bool ResourceFile::GetDialog(GSResID resID, std::vector<std::string>& strings) const {
    return GetList(DialogKind, resID, strings);
}

} // namespace ACAPI
