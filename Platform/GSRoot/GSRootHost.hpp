// What the base library needs from the host: where debug output goes and
// which character code CC_Default stands for. The add-on library sets both
// from the host's function table when the host binds it; until then debug
// output is dropped and CC_Default reads as CC_WestEuropean.
#ifndef GSROOT_GSROOTHOST_HPP
#define GSROOT_GSROOTHOST_HPP

#include "Definitions.hpp"

namespace GS {
namespace HostHooks {

typedef void (*DebugOutputProc)(const char* text);
typedef GSCharCode (*DefaultCharCodeProc)();

// Either may be null to fall back to the unbound behaviour.
void SetDebugOutput(DebugOutputProc proc);
void SetDefaultCharCode(DefaultCharCodeProc proc);

// The concrete code CC_Default stands for right now (never CC_Default).
GSCharCode GetDefaultCharCode();

} // namespace HostHooks
} // namespace GS

#endif
