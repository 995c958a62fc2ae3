// The add-on's resource file: a plain UTF-8 text in the bundle's
// Contents/Resources folder, named AddOnResources.txt. One entry a line:
//
//   # a comment; blank lines are skipped too
//   MDID <developerID> <localID>       the module identifier (decimal, 32-bit)
//   STR <resID> <index> <text>         item <index> (from 1) of string list <resID>
//   MENU <resID> <index> <text>        menu <resID>: index 0 its title, 1.. its items
//   DIALOG <resID> <index> <text>      dialog <resID>: index 0 its title, 1.. its items
//
// Keywords are upper case; fields are separated by blanks or TABs. <resID> is
// 1..32767, <index> 0..32767. <text> runs from the first character after the
// blank or TAB that follows <index> to the end of the line, unchanged (a CR
// before the line feed is dropped); it may be empty. A line that breaks these
// rules, or repeats an entry already given, is skipped and reported in the
// errors with its line number; the first of two equal entries stands.
#ifndef ACAPI_RESOURCEFILE_H
#define ACAPI_RESOURCEFILE_H

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "APIdefs_Base.h"

namespace ACAPI {

constexpr const char* ResourceFileName = "AddOnResources.txt";

struct ResourceError {
    UInt32 line;
    std::string message;
};

class ResourceFile {
public:
    static ResourceFile Parse(const std::string& text);
    // False, with a reason in errorText, when the file cannot be read.
    static bool Load(const std::string& path, ResourceFile& file, std::string& errorText);

    bool HasModuleID() const { return hasModuleID; }
    API_ModulID GetModuleID() const { return moduleID; }

    bool GetString(GSResID resID, Int32 index, std::string& text) const;
    // strings[0] is the title, strings[n] item n; missing entries are empty.
    bool GetMenu(GSResID resID, std::vector<std::string>& strings) const;
    bool GetDialog(GSResID resID, std::vector<std::string>& strings) const;

    const std::vector<ResourceError>& GetErrors() const { return errors; }

private:
    enum Kind { StringKind, MenuKind, DialogKind };
    typedef std::tuple<int, GSResID, Int32> Key;

    void ParseLine(const std::string& line, UInt32 lineNumber);
    bool GetList(Kind kind, GSResID resID, std::vector<std::string>& strings) const;

    std::map<Key, std::string> entries;
    bool hasModuleID = false;
    API_ModulID moduleID = {0, 0};
    std::vector<ResourceError> errors;
};

} // namespace ACAPI

#endif
