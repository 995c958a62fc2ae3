#ifndef GSROOT_HOSTHOOKSINTERNAL_HPP
#define GSROOT_HOSTHOOKSINTERNAL_HPP

namespace GS {
namespace HostHooks {

void WriteDebugOutput(const char* text);

} // namespace HostHooks
} // namespace GS

#endif
