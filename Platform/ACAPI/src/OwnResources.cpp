/*
 * Serves the STR entries of the add-on's own resource file as UniStrings converted from UTF-8.
 * *str is cleared first, so every false answer after the null check leaves it empty; only
 * OwnResModule is served.
 */
#include "Binding.hpp"
#include "RS.hpp"

bool RSGetIndString(GS::UniString* str, GSResID resID, Int32 index, GSResModule resModule) {
    if (str == nullptr)
        return false;
    str->Clear();
    const std::shared_ptr<const ACAPI::Binding> binding = ACAPI::CurrentBinding();
    if (binding == nullptr || !binding->resourcesLoaded || resModule != ACAPI::OwnResModule)
        return false;
    std::string text;
    if (!binding->resources.GetString(resID, index, text))
        return false;
    *str = GS::UniString::FromUTF8(text);
    return true;
}

bool RSGetIndString_ParamAdapter(GS::UniString* str, GSResID resID, Int32 index, GSResModule resModule) {
    return RSGetIndString(str, resID, index, resModule);
}
