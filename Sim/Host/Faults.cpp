#include "Faults.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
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

bool parseCode(const std::string& text, GSErrCode& code) {
    for (const auto& entry : errorNames) {
        if (text == entry.first) {
            code = entry.second;
            return true;
        }
    }
    if (text.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 0);
    if (errno != 0 || end == nullptr || *end != '\0' || value < -2147483648LL || value > 0xFFFFFFFFLL) {
        return false;
    }
    code = static_cast<GSErrCode>(static_cast<UInt32>(value));
    return true;
}

} // namespace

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
    if (injected.empty()) {
        return NoError;
    }
    const auto it = injected.find(name);
    return it == injected.end() ? NoError : it->second;
}

bool Faults::isKnownFunction(const std::string& name) {
    return std::any_of(std::begin(knownFunctions), std::end(knownFunctions),
                       [&name](const char* known) { return name == known; });
}

bool parseFaultSetting(const std::string& setting, std::string& name, GSErrCode& code) {
    const std::size_t equals = setting.find('=');
    if (equals == std::string::npos || equals == 0) {
        return false;
    }
    GSErrCode parsed = NoError;
    if (!parseCode(setting.substr(equals + 1), parsed)) {
        return false;
    }
    name = setting.substr(0, equals);
    code = parsed;
    return true;
}

} // namespace hostsim
