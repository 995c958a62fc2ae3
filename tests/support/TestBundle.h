// A throw-away add-on bundle folder, with or without a resource file, for binding an add-on
// library to a host in tests.
#pragma once

#include <string>

#include "TestFolder.h"

namespace testsupport {

class TestBundle {
public:
    // A bundle without a resource file.
    TestBundle();
    // A bundle whose resource file holds resourceText.
    explicit TestBundle(const std::string& resourceText);
    TestBundle(const TestBundle&) = delete;
    TestBundle& operator=(const TestBundle&) = delete;

    const std::string& path() const { return folder; }
    // Where the add-on library looks for its resource file.
    std::string resourceFile() const;

private:
    TestFolder root{"ku-bundle"};
    std::string folder;
};

} // namespace testsupport
