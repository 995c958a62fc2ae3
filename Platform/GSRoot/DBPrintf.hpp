// DBPrintf: printf-style text to the host's debug output (see GSRootHost.hpp).
#ifndef GSROOT_DBPRINTF_HPP
#define GSROOT_DBPRINTF_HPP

void DBPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

#endif
