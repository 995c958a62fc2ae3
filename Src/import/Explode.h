#ifndef KU_IMPORT_EXPLODE_H
#define KU_IMPORT_EXPLODE_H

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

// Cuts text at every delimiter. A delimiter that is the text's last character starts no
// further field; empty fields at the start and between two delimiters count. An empty text
// has no fields.
std::vector<std::string> explode(const std::string& text, char delimiter);

namespace kuImport {

// Visits the fields of [begin, end) by the same rule as explode, without copying them:
// visit(fieldBegin, fieldEnd) answers false to stop early. Answers the number of fields visited.
template <typename Visit>
std::size_t forEachField(const char* begin, const char* end, char delimiter, Visit&& visit) {
    std::size_t count = 0;
    const char* pos = begin;
    while (pos != end) {
        const void* hit = std::memchr(pos, delimiter, static_cast<std::size_t>(end - pos));
        const char* fieldEnd = hit != nullptr ? static_cast<const char*>(hit) : end;
        ++count;
        if (!visit(pos, fieldEnd) || fieldEnd == end) {
            break;
        }
        pos = fieldEnd + 1;
    }
    return count;
}

} // namespace kuImport

#endif
