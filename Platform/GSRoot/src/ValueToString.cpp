/*
 * Turns numbers into decimal text through std::to_chars, which gives a double in the shortest form
 * that reads back to the same value, such as 0.1.
 */
#include "ValueToString.hpp"

#include <charconv>
#include <string>

namespace GS {
namespace {

template <typename T> UniString Convert(T value) {
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (result.ec != std::errc())
        return UniString();
    // to_chars writes no terminator, so result.ptr marks the end of the text.
    return UniString(std::string(buffer, result.ptr).c_str(), CC_UTF8);
}

} // namespace

UniString ValueToUniString(Int32 value) {
    return Convert(value);
}
UniString ValueToUniString(UInt32 value) {
    return Convert(value);
}
UniString ValueToUniString(Int64 value) {
    return Convert(value);
}
UniString ValueToUniString(UInt64 value) {
    return Convert(value);
}
UniString ValueToUniString(double value) {
    return Convert(value);
}

} // namespace GS
