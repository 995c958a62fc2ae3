/*
 * Keeps injected faults in a mutex-guarded map from function name to error code, and parses the
 * command-line form of a fault. inject and parseFaultSetting both accept only names in
 * knownFunctions, so a fault for an unknown name never reaches the map. find answers NoError for
 * any name not in the map.
 */
#include "Faults.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

#include "APIErrors.h"

namespace hostsim {
namespace {

// Every API function the host serves, by the name the add-on calls it.
const char* const knownFunctions[] = {
    "ACAPI_KeepInMemory",
    "ACAPI_Register_SupportedService",
    "ACAPI_Register_Menu",
    "ACAPI_Install_ModulCommandHandler",
    "ACAPI_Install_MenuHandler",
    "ACAPI_Command_Test",
    "ACAPI_Command_CallFromEventLoop",
    "ACAPI_CallUndoableCommand",
    "ACAPI_RegisterModelessWindow",
    "ACAPI_UnregisterModelessWindow",
    "ACAPI_WriteReport",
    "ACAPI_Environment",
    "ACAPI_Goodies",
    "ACAPI_Database",
    "ACAPI_Attribute_Get",
    "ACAPI_Attribute_GetDef",
    "ACAPI_Attribute_Modify",
    "ACAPI_Attribute_Create",
    "ACAPI_Attribute_CreateExt",
    "ACAPI_Attribute_GetNum",
    "ACAPI_Element_GetDefaults",
    "ACAPI_Element_Create",
    "ACAPI_Element_Get",
    "ACAPI_Element_GetElemList",
    "ACAPI_Element_GetQuantities",
    "ACAPI_Element_GetPropertyDefinitions",
    "ACAPI_Element_GetPropertyValue",
    "ACAPI_Element_SetProperty",
    "ACAPI_Element_IsPropertyDefinitionAvailable",
    "ACAPI_ElementList_AddProperty",
    "ACAPI_Element_GetClassificationItems",
    "ACAPI_Element_GetCategoryValue",
    "ACAPI_Property_GetPropertyGroups",
    "ACAPI_Property_GetPropertyGroup",
    "ACAPI_Property_CreatePropertyGroup",
    "ACAPI_Property_GetPropertyDefinitions",
    "ACAPI_Property_GetPropertyDefinition",
    "ACAPI_Property_CreatePropertyDefinition",
    "ACAPI_Property_ChangePropertyDefinition",
    "ACAPI_Selection_Get",
    "DGCreateDockablePalette",
    "DGIsDialogOpen",
    "DGAlert",
};

// These are the symbolic names accepted for a code, matched by exact, case-sensitive comparison
// before any number is tried.
const std::pair<const char*, GSErrCode> errorNames[] = {
    {"APIERR_GENERAL", APIERR_GENERAL},
    {"APIERR_MEMFULL", APIERR_MEMFULL},
    {"APIERR_CANCEL", APIERR_CANCEL},
    {"APIERR_BADID", APIERR_BADID},
    {"APIERR_BADINDEX", APIERR_BADINDEX},
    {"APIERR_BADNAME", APIERR_BADNAME},
    {"APIERR_BADPARS", APIERR_BADPARS},
    {"APIERR_NOSEL", APIERR_NOSEL},
    {"APIERR_NAMEALREADYUSED", APIERR_NAMEALREADYUSED},
    {"APIERR_ATTREXIST", APIERR_ATTREXIST},
    {"APIERR_NOTSUPPORTED", APIERR_NOTSUPPORTED},
    {"APIERR_NEEDSUNDOSCOPE", APIERR_NEEDSUNDOSCOPE},
    {"APIERR_MODULNOTINSTALLED", APIERR_MODULNOTINSTALLED},
    {"APIERR_MODULCMDNOTSUPPORTED", APIERR_MODULCMDNOTSUPPORTED},
    {"APIERR_MODULCMDVERSNOTSUPPORTED", APIERR_MODULCMDVERSNOTSUPPORTED},
};

// Accepts an optional leading minus, an optional 0x or 0X, then at least one digit of the base.
// "-0x10" gives -16, while "0x", "-", "+5" and " 5" fail.
bool parseNumber(const std::string& text, long long& value) {
    const std::size_t sign = text.rfind('-', 0) == 0 ? 1 : 0;
    const bool hex = text.compare(sign, 2, "0x") == 0 || text.compare(sign, 2, "0X") == 0;
    const std::size_t first = sign + (hex ? 2 : 0);
    // strtoll alone would take blanks, a plus sign and octal as well.
    if (first >= text.size() ||
        text.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789", first) != std::string::npos) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
    // errno catches values outside long long's range, which strtoll clamps; end must reach the
    // terminator so nothing is left over.
    return errno == 0 && *end == '\0';
}

// Names are tried first, so an APIERR_ name never reaches the number parser.
bool parseCode(const std::string& text, GSErrCode& code) {
    for (const auto& entry : errorNames) {
        if (text == entry.first) {
            code = entry.second;
            return true;
        }
    }
    long long value = 0;
    // Negative as GSErrCode is printed, or its unsigned 32-bit image as the headers write it.
    if (!parseNumber(text, value) || value < -2147483648LL || value > 0xFFFFFFFFLL) {
        return false;
    }
    // For example, 0xFFFFFFFF becomes -1, and -2147483648 passes through the unsigned 32-bit image
    // unchanged.
    code = static_cast<GSErrCode>(static_cast<UInt32>(value));
    return true;
}

// Joins the names that nameOf picks out with a comma and a space, for the error messages below; an
// empty list gives an empty string.
template <typename Names, typename NameOf> std::string listOf(const Names& names, NameOf nameOf) {
    std::string list;
    for (const auto& entry : names) {
        list += (list.empty() ? "" : ", ") + std::string(nameOf(entry));
    }
    return list;
}

} // namespace

// The name is checked before locking. Injecting again for the same name replaces the earlier code.
bool Faults::inject(const std::string& name, GSErrCode code) {
    if (!isKnownFunction(name)) {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex);
    injected[name] = code;
    return true;
}

void Faults::clear(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex);
    injected.erase(name);
}

void Faults::clearAll() {
    std::lock_guard<std::mutex> lock(mutex);
    injected.clear();
}

GSErrCode Faults::find(const char* name) const {
    std::lock_guard<std::mutex> lock(mutex);
    // Answers at once while nothing is injected, without building a std::string from name for the
    // map lookup.
    if (injected.empty()) {
        return NoError;
    }
    const auto it = injected.find(name);
    return it == injected.end() ? NoError : it->second;
}

// A linear scan of knownFunctions with exact, case-sensitive comparison; it takes no lock, since
// the table is constant.
bool Faults::isKnownFunction(const std::string& name) {
    return std::any_of(std::begin(knownFunctions), std::end(knownFunctions),
                       [&name](const char* known) { return name == known; });
}

bool parseFaultSetting(const std::string& setting, std::string& name, GSErrCode& code, std::string& error) {
    const std::size_t equals = setting.find('=');
    // A missing '=' or an empty name is refused. The split is at the first '=', so "DGAlert=1=2"
    // fails later on the code "1=2".
    if (equals == std::string::npos || equals == 0) {
        error = "takes NAME=CODE, not \"" + setting + "\"";
        return false;
    }
    const std::string function = setting.substr(0, equals);
    if (!Faults::isKnownFunction(function)) {
        error = "\"" + function + "\" is no API function of the host; these are: " +
                listOf(knownFunctions, [](const char* known) { return known; });
        return false;
    }
    const std::string text = setting.substr(equals + 1);
    GSErrCode parsed = NoError;
    if (!parseCode(text, parsed)) {
        error =
            "\"" + text + "\" is no error code: a whole number from -2147483648 to 4294967295 " +
            "(decimal or 0x..) or one of " +
            listOf(errorNames, [](const std::pair<const char*, GSErrCode>& entry) { return entry.first; });
        return false;
    }
    // name and code are written only on success, so on failure the caller's values stay as they
    // were.
    name = function;
    code = parsed;
    return true;
}

} // namespace hostsim
