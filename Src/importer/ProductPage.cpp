/*
 * Builds the product page's address from the build settings' host, and opens an address as a Core
 * Foundation URL through Launch Services.
 */
#include "ProductPage.h"

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>

#include "KuBuildSettings.h"

std::string productInformationPage() {
    return std::string("https://") + KU_PRODUCT_INFO_HOST + "/bim/revit-archicad-bim-plugin-von-kavrel-uston";
}

void openURL(const std::string& address) {
    const CFURLRef url =
        CFURLCreateWithBytes(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(address.data()),
                             static_cast<CFIndex>(address.size()), kCFStringEncodingASCII, nullptr);
    if (url == nullptr) {
        return;
    }
    // The opening's result is not checked, and the URL is released either way.
    LSOpenCFURLRef(url, nullptr);
    CFRelease(url);
}
