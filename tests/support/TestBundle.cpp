/*
 * Makes a bundle folder named Test.bundle inside a throw-away TestFolder, and writes the resource
 * file when one is given.
 */
#include "TestBundle.h"

#include <filesystem>

#include "Files.h"

namespace testsupport {

// root is declared before folder, so it already exists when folder is built from it.
TestBundle::TestBundle() : folder((root / "Test.bundle").string()) {
    std::filesystem::create_directories(folder);
}

TestBundle::TestBundle(const std::string& resourceText) : TestBundle() {
    // The Contents/Resources folders are made first, since writing the file needs them.
    std::filesystem::create_directories(std::filesystem::path(resourceFile()).parent_path());
    writeFile(resourceFile(), resourceText);
}

std::string TestBundle::resourceFile() const {
    return folder + "/Contents/Resources/AddOnResources.txt";
}

} // namespace testsupport
