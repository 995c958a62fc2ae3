// GS::UniString: the host's Unicode text. Stored as UTF-8; C texts are read
// and written in a GSCharCode. Only what the add-on uses.
#ifndef GSROOT_UNISTRING_HPP
#define GSROOT_UNISTRING_HPP

#include <string>

#include "Definitions.hpp"

namespace GS {

class UniString {
public:
    // A C text converted out of a UniString; Get() lives as long as this object.
    class CStr {
    public:
        explicit CStr(std::string text) : text(std::move(text)) {}
        const char* Get() const { return text.c_str(); }
        USize GetLength() const { return static_cast<USize>(text.size()); }

    private:
        std::string text;
    };

    UniString() = default;
    // A null text gives the empty string.
    UniString(const char* cStr); // NOLINT(google-explicit-constructor): read in CC_Default
    UniString(const char* cStr, GSCharCode charCode);

    static UniString FromUTF8(const std::string& utf8);

    // Characters that the target code cannot hold are written as '?'.
    CStr ToCStr(GSCharCode charCode = CC_Default) const;
    // from and range count UTF-16 units, as GetLength does.
    CStr ToCStr(Int32 from, USize range, GSCharCode charCode) const;

    const std::string& ToUTF8() const { return utf8; }

    // Length in UTF-16 units.
    USize GetLength() const;
    bool IsEmpty() const { return utf8.empty(); }
    void Clear() { utf8.clear(); }

    bool Contains(const UniString& part) const;
    bool BeginsWith(const UniString& part) const;
    bool EndsWith(const UniString& part) const;

    // Lower-cases in place (Latin, Greek and Cyrillic letters).
    UniString& ToLowerCase();

    UniString& Append(const UniString& other);
    UniString& operator+=(const UniString& other) { return Append(other); }

private:
    std::string utf8;
};

UniString operator+(const UniString& left, const UniString& right);

bool operator==(const UniString& left, const UniString& right);
bool operator!=(const UniString& left, const UniString& right);
// A C text compared with a UniString is read as UTF-8, the code in which the
// add-on's texts arrive, so that a name outside ASCII finds itself.
bool operator==(const UniString& left, const char* right);
bool operator==(const char* left, const UniString& right);
bool operator!=(const UniString& left, const char* right);
bool operator!=(const char* left, const UniString& right);
// Byte order of the UTF-8 forms; for sorted containers.
bool operator<(const UniString& left, const UniString& right);

} // namespace GS

#endif
