/*
 * Copies each field that forEachField finds into its own string, in order; the visitor never stops
 * early.
 */
#include "Explode.h"

std::vector<std::string> explode(const std::string& text, char delimiter) {
    std::vector<std::string> fields;
    const char* begin = text.data();
    kuImport::forEachField(begin, begin + text.size(), delimiter, [&fields](const char* b, const char* e) {
        fields.emplace_back(b, e);
        return true;
    });
    return fields;
}
