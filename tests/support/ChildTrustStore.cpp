/*
 * Builds a CA bundle from the system's certificates plus a test root, and, in a forked child
 * before exec, bind-mounts that bundle over the system file inside a new mount namespace. Any
 * failing step ends the child through failInChild, which writes the errno text and exits with
 * status 126.
 */
#include "ChildTrustStore.h"

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include "Files.h"

namespace testsupport {

namespace {

const char* const systemBundle = "/etc/ssl/certs/ca-certificates.crt";

} // namespace

void writeTrustBundle(const std::filesystem::path& root, const std::filesystem::path& target) {
    writeFile(target, readFile(systemBundle) + "\n" + readFile(root));
}

void trustBundleInChild(const char* bundle) {
    if (::unshare(CLONE_NEWNS) != 0) {
        failInChild("a private mount namespace for the test trust store (needs CAP_SYS_ADMIN)");
    }
    // The root is made recursively private first, so the bind mount cannot propagate back to the
    // parent's namespace.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(bundle, systemBundle, nullptr, MS_BIND, nullptr) != 0) {
        failInChild("mounting the test trust store");
    }
}

void failInChild(const char* what) {
    // The untranslated text: a translation may take locks, which a child of a threaded parent must not.
    const char* reason = strerrordesc_np(errno);
    (void)!::write(STDERR_FILENO, what, std::strlen(what));
    (void)!::write(STDERR_FILENO, ": ", 2);
    (void)!::write(STDERR_FILENO, reason, std::strlen(reason));
    (void)!::write(STDERR_FILENO, "\n", 1);
    ::_exit(126);
}

} // namespace testsupport
