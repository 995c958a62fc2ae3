// The report window, the selector calls and the selection.
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "Binding.hpp"

using ACAPI::Forward;

// Formats the message in two vsnprintf passes. The first pass, on a copy of the arguments, only
// measures; the second writes into a buffer of exactly length + 1 chars. For example, "%d items"
// with 12 measures 8 and allocates 9. There is no length cap, unlike the 511-character
// WriteReport. A negative length means a formatting error and answers APIERR_BADPARS.
GSErrCode ACAPI::Impl::WriteReport(bool withDial, const char* format, ...) {
    if (format == nullptr)
        return APIERR_BADPARS;
    const std::shared_ptr<const ACAPI::Binding> binding = ACAPI::CurrentBinding();
    if (binding == nullptr || binding->table.writeReport == nullptr)
        return APIERR_NOTSUPPORTED;
    va_list args;
    va_start(args, format);
    va_list measure;
    // A va_list consumed by the measuring pass cannot be read again, so the writing pass needs
    // this separate copy.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0) {
        va_end(args);
        return APIERR_BADPARS;
    }
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    return binding->table.writeReport(text.data(), withDial);
}

GSErrCode ACAPI_Environment(API_EnvironmentID code, void* par1, void* par2, void* par3) {
    return Forward(&API_HostFunctionTable::environment, code, par1, par2, par3);
}

GSErrCode ACAPI_Goodies(API_GoodiesID code, void* par1, void* par2, void* par3, void* par4) {
    return Forward(&API_HostFunctionTable::goodies, code, par1, par2, par3, par4);
}

GSErrCode ACAPI_Database(API_DatabaseID code, void* par1, void* par2, void* par3) {
    return Forward(&API_HostFunctionTable::database, code, par1, par2, par3);
}

GSErrCode ACAPI_Selection_Get(API_SelectionInfo* selectionInfo, GS::Array<API_Neig>* selNeigs,
                              bool onlyEditable, bool ignorePartialSelection,
                              API_SelRelativePosID relativePos) {
    return Forward(&API_HostFunctionTable::selectionGet, selectionInfo, selNeigs, onlyEditable,
                   ignorePartialSelection, relativePos);
}
