// A throw-away add-on bundle folder holding a resource file.
#ifndef TESTS_PLATFORM_TEMPBUNDLE_HPP
#define TESTS_PLATFORM_TEMPBUNDLE_HPP

#include <filesystem>
#include <fstream>
#include <string>

#include "TestFolder.h"

// Owns a TestFolder named h1-bundle; with a non-null text, writes it byte for byte to
// Contents/Resources/AddOnResources.txt under that folder, and with null the folder stays empty.
class TempBundle {
public:
    explicit TempBundle(const std::string* resourceText) : path(root.string()) {
        if (resourceText != nullptr) {
            const std::filesystem::path resources = root / "Contents" / "Resources";
            std::filesystem::create_directories(resources);
            std::ofstream(resources / "AddOnResources.txt", std::ios::binary) << *resourceText;
        }
    }
    TempBundle(const TempBundle&) = delete;
    TempBundle& operator=(const TempBundle&) = delete;

    const std::string& Path() const { return path; }

private:
    // Declared before path, so it is built first: path's initializer reads root.
    testsupport::TestFolder root{"h1-bundle"};
    std::string path;
};

#endif
