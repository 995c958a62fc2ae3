// What a new process made by fork may keep of its parent's descriptors before it runs another
// program: standard input, output and error, and nothing else.
#ifndef KU_IMPORTER_CHILD_DESCRIPTORS_H
#define KU_IMPORTER_CHILD_DESCRIPTORS_H

// The highest number a descriptor of this process can have, plus one. Asked before fork: the new
// process may only make calls that are safe there.
int descriptorLimit();

// In the new process, between fork and exec: closes every descriptor above 2 but `keep` (-1 for
// none), which the caller has made close-on-exec. Safe after fork in a threaded process: one
// system call for a range, or, where the kernel has none, a bounded loop up to `limit`.
void closeInheritedDescriptors(int keep, int limit);

#endif
