/*
 * Finds the host application's folder from the URL of its main bundle's resources. It then builds
 * the paths of the shipped files under that folder by joining the fixed parts.
 */
#include "InstallPlace.h"

#include <CoreFoundation/CoreFoundation.h>

const char* const installPlace =
    "/Add-Ons/Kavrel-Uston/Kavrel-Uston-Archicad-23-Addon.bundle/Contents/Resources/";
const char* const viewerInResources = "browsePane/Contents/MacOS/browsePane";
const char* const trustAnchorInResources = "cert.cer";

namespace {

// The resources folder's own name, Contents and the application bundle's name.
constexpr int componentsAboveArchiCadFolder = 3;
constexpr CFIndex pathBufferSize = 1024;

} // namespace

bool getArchiCadFolder(std::string& folder) {
    const CFBundleRef host = CFBundleGetMainBundle();
    if (host == nullptr) {
        return false;
    }
    const CFURLRef resources = CFBundleCopyResourcesDirectoryURL(host);
    if (resources == nullptr) {
        return false;
    }
    UInt8 buffer[pathBufferSize] = {};
    // True asks for an absolute path; the call fails when the path and its terminating NUL do not
    // fit in the buffer.
    const Boolean havePath = CFURLGetFileSystemRepresentation(resources, true, buffer, pathBufferSize);
    CFRelease(resources);
    if (!havePath) {
        return false;
    }
    std::string path(reinterpret_cast<const char*>(buffer));
    // There are three cuts: "/A/B.app/Contents/Resources" becomes "/A/B.app/Contents", then
    // "/A/B.app", then "/A".
    for (int cut = 0; cut < componentsAboveArchiCadFolder; ++cut) {
        path = withoutLastComponent(path);
    }
    folder = path;
    return true;
}

std::string withoutLastComponent(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    // A path at the root, such as "/x", becomes the empty string.
    return slash == std::string::npos ? path : path.substr(0, slash);
}

std::string viewerPath(const std::string& archiCadFolder) {
    return archiCadFolder + installPlace + viewerInResources;
}

std::string trustAnchorPath(const std::string& archiCadFolder) {
    return archiCadFolder + installPlace + trustAnchorInResources;
}
