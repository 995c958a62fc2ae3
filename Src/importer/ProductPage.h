// The palette's other button: the maker's product information page in the default browser.
#ifndef KU_IMPORTER_PRODUCT_PAGE_H
#define KU_IMPORTER_PRODUCT_PAGE_H

#include <string>

// "https://", the product information host of the build settings, and the page's path.
std::string productInformationPage();

// Opens an address (ASCII) with the user's default application for it. Nothing is opened, and
// nothing reported, when the text is no URL or the opening fails.
void openURL(const std::string& address);

#endif
