/*
 * Maps the documents folder in the user's domain to a path under HOME; every other request gives
 * an empty list.
 */
#include "NSPathUtilities.h"

#include <cstdlib>

std::vector<std::string> NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
                                                             NSSearchPathDomainMask domainMask,
                                                             bool expandTilde) {
    if (directory != NSDocumentDirectory || (domainMask & NSUserDomainMask) == 0) {
        return {};
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        return {};
    }
    if (!expandTilde) {
        return {"~/Documents"};
    }
    std::string folder(home);
    // Trailing slashes are dropped: HOME "/home/u/" gives "/home/u/Documents", and "//" trims to
    // "/", giving "/Documents".
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return {folder == "/" ? std::string("/Documents") : folder + "/Documents"};
}
