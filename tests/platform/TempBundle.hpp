// A throw-away add-on bundle folder holding a resource file.
#ifndef TESTS_PLATFORM_TEMPBUNDLE_HPP
#define TESTS_PLATFORM_TEMPBUNDLE_HPP

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempBundle {
public:
    explicit TempBundle(const std::string* resourceText) {
        std::string pattern = (std::filesystem::temp_directory_path() / "h1-bundle-XXXXXX").string();
        root = mkdtemp(pattern.data());
        path = root.string();
        if (resourceText != nullptr) {
            const std::filesystem::path resources = root / "Contents" / "Resources";
            std::filesystem::create_directories(resources);
            std::ofstream(resources / "AddOnResources.txt", std::ios::binary) << *resourceText;
        }
    }
    ~TempBundle() { std::filesystem::remove_all(root); }
    TempBundle(const TempBundle&) = delete;
    TempBundle& operator=(const TempBundle&) = delete;

    const std::string& Path() const { return path; }

private:
    std::filesystem::path root;
    std::string path;
};

#endif
