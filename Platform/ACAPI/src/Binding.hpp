// The host's table as bound, and forwarding through it.
#ifndef ACAPI_BINDING_HPP
#define ACAPI_BINDING_HPP

#include <memory>
#include <string>
#include <utility>

#include "ACAPinc.h"
#include "HostTable.h"
#include "ResourceFile.h"

namespace ACAPI {

// The resource module number of the add-on's own resource file.
constexpr GSResModule OwnResModule = 1;

struct Binding {
    API_HostFunctionTable table;
    std::string bundlePath;
    bool resourcesLoaded = false;
    ResourceFile resources;
};

// The binding in force, or null before the host handed over its table. Read
// whole, so a caller keeps one consistent table for its whole call.
std::shared_ptr<const Binding> CurrentBinding();

// The add-on's module identifier, false when the resource file gave none.
bool OwnModuleID(const Binding& binding, API_ModulID& moduleID);

// Calls the slot with args, or answers APIERR_NOTSUPPORTED when unbound or empty.
template <typename Slot, typename... Args>
GSErrCode Forward(Slot API_HostFunctionTable::*slot, Args&&... args) {
    const std::shared_ptr<const Binding> binding = CurrentBinding();
    if (binding == nullptr || binding->table.*slot == nullptr)
        return APIERR_NOTSUPPORTED;
    return (binding->table.*slot)(std::forward<Args>(args)...);
}

// The same for slots that answer no error code: fallback when unbound or empty.
template <typename Result, typename Slot, typename... Args>
Result ForwardOr(Result fallback, Slot API_HostFunctionTable::*slot, Args&&... args) {
    const std::shared_ptr<const Binding> binding = CurrentBinding();
    if (binding == nullptr || binding->table.*slot == nullptr)
        return fallback;
    return (binding->table.*slot)(std::forward<Args>(args)...);
}

// The same for slots that answer nothing.
template <typename Slot, typename... Args>
void ForwardVoid(Slot API_HostFunctionTable::*slot, Args&&... args) {
    const std::shared_ptr<const Binding> binding = CurrentBinding();
    if (binding != nullptr && binding->table.*slot != nullptr)
        (binding->table.*slot)(std::forward<Args>(args)...);
}

} // namespace ACAPI

#endif
