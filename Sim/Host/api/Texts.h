// Texts between the API's records and the host's own UTF-8 strings.
#ifndef HOSTSIM_API_TEXTS_H
#define HOSTSIM_API_TEXTS_H

#include <cstddef>
#include <string>

#include "UniString.hpp"

namespace hostsim {
namespace api {

inline std::string utf8(const GS::UniString& text) {
    return text.ToUTF8();
}
inline GS::UniString uniString(const std::string& text) {
    return GS::UniString::FromUTF8(text);
}

// The zero-terminated text in a fixed field, never reading past the field.
std::string fromField(const char* field, std::size_t fieldSize);
// text into a fixed field, cut at a character boundary so that it and its
// terminator fit.
void toField(const std::string& text, char* field, std::size_t fieldSize);

} // namespace api
} // namespace hostsim

#endif
