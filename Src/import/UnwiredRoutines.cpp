/*
 * Lists a folder's entries through getdir and logs those whose names contain ".txt". It also reads
 * the local date and creates a property group. getdir is the only reader of the folder, and
 * logBuildupFiles is its only caller here.
 */
#include "UnwiredRoutines.h"

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <string>

#include "APICommon.h"
#include "Memory.hpp"
#include "PropertyGroup.h"
#include "StandardOutput.h"
#include "TimeRecord.hpp"

namespace {

struct DirCloser {
    // Hands the open DIR to unique_ptr, so that every return from getdir closes it.
    void operator()(DIR* folder) const { closedir(folder); }
};

} // namespace

void updateBuildups() {
    WriteReport("updateBuildups!");
    logBuildupFiles("/Applications/GRAPHISOFT/ARCHICAD 23/Add-Ons/Kavrel-Uston/buildups");
}

void logBuildupFiles(const std::string& folder) {
    std::vector<std::string> files;
    // A folder that cannot be opened leaves the list empty; getdir has said why.
    (void)getdir(folder, files);
    for (const std::string& name : files) {
        // This is a substring test: "a.txt.bak" also passes, while the "." and ".." entries never
        // do.
        if (name.find(".txt") != std::string::npos) {
            std::string path = folder;
            path += "/";
            path += name;
            WriteReport("before update filename: %s", path.c_str());
        }
    }
}

int getdir(std::string dir, std::vector<std::string>& files) { // NOLINT(performance-unnecessary-value-param)
    const std::unique_ptr<DIR, DirCloser> folder(opendir(dir.c_str()));
    if (!folder) {
        // errno is copied first, because building the message below may change it.
        const int error = errno;
        writeLine("Error(" + std::to_string(error) + ") opening " + dir);
        return error;
    }
    while (const dirent* entry = readdir(folder.get())) {
        files.push_back(entry->d_name);
    }
    return 0;
}

void createAllProperties() {
    createPropertyGroup("");
}

dateRecord GetCurrentDate() {
    GSTimeRecord now;
    BNClear(now);
    TIGetTimeRecord(0, &now, TI_CURRENT_TIME);
    return dateRecord{now.year, now.month, now.day};
}
