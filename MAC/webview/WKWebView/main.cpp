/*
 * Starts the viewer only when its first argument parses as a URL; otherwise it prints the usage
 * and exits with status 2.
 */
#include <Cocoa.h>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 2 || !NSURL::URLWithString(argv[1])) {
        std::fprintf(stderr, "usage: browsePane START_ADDRESS (an absolute URL; the client token comes from "
                             "KU_CLIENT_TOKEN)\n");
        return 2;
    }
    NSApplicationMain(argc, argv);
    return 0;
}
