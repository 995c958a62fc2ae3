// Routines of the buildup import that no command, handler or callback leads to.
#ifndef KU_IMPORT_UNWIRED_ROUTINES_H
#define KU_IMPORT_UNWIRED_ROUTINES_H

#include <string>
#include <vector>

#include "Definitions.hpp"

struct dateRecord {
    UInt16 year;
    UInt16 month;
    UInt16 day;
};

// Logs "updateBuildups!", then the path of every name in the fixed buildups folder
// "/Applications/GRAPHISOFT/ARCHICAD 23/Add-Ons/Kavrel-Uston/buildups" that contains ".txt".
// Opens no file.
void updateBuildups();

// The part of updateBuildups after its first line, for any folder.
void logBuildupFiles(const std::string& folder);

// Appends every entry name of dir, "." and ".." included, in the platform's order, and answers
// 0; or writes "Error(<errno>) opening <dir>" to standard output and answers errno.
int getdir(std::string dir, std::vector<std::string>& files);

// Finds or creates the property group of the empty construction name as the current group.
void createAllProperties();

// Today in the host's local time.
dateRecord GetCurrentDate();

#endif
