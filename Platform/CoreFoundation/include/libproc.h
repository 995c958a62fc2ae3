// Listing the system's processes and their executables.
#ifndef KU_PLATFORM_LIBPROC_H
#define KU_PLATFORM_LIBPROC_H

#include <stdint.h>

#define PROC_ALL_PIDS 1
#define PROC_PIDPATHINFO_SIZE 1024
#define PROC_PIDPATHINFO_MAXSIZE 4096

#ifdef __cplusplus
extern "C" {
#endif

// With type PROC_ALL_PIDS (typeinfo unused): with a NULL buffer answers the bytes needed for the
// list of every process identifier; otherwise writes as many identifiers (int) as fit in
// buffersize bytes and answers the bytes written. -1 with errno set on failure.
int proc_listpids(uint32_t type, uint32_t typeinfo, void* buffer, int buffersize);

// Writes the zero-terminated path of the process's executable and answers its length; 0 with
// errno set on failure. buffersize must lie between PROC_PIDPATHINFO_SIZE and
// PROC_PIDPATHINFO_MAXSIZE (ENOMEM below, EOVERFLOW above).
int proc_pidpath(int pid, void* buffer, uint32_t buffersize);

#ifdef __cplusplus
}
#endif

#endif
