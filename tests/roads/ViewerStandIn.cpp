// Stands in for the viewer at the install place of the road tests' host folder: the add-on starts
// it at the viewer button and ends it with SIGTERM, the signal's default action, when the palette
// closes. It ends with the test program too, so that none outlives a test that failed.
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

int main() {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() == 1) {
        return 0;
    }
    for (;;) {
        pause();
    }
}
