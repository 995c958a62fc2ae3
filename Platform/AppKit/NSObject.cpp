/*
 * Gives an object a default description from its dynamic type's demangled name and its address.
 */
#include "NSObject.h"

#include <cstdio>
#include <cxxabi.h>
#include <typeinfo>

namespace {

std::string demangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // When demangling fails, the mangled name is used.
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace

std::string NSObject::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    // typeid on a polymorphic object gives its dynamic type, so a subclass shows its own name.
    return "<" + demangledName(typeid(*this)) + ": " + address + ">";
}

std::string NSDescription(const std::shared_ptr<const NSObject>& object) {
    return object ? object->description() : std::string("nil");
}
