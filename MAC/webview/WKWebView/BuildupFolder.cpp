/*
 * Keeps the buildup folder's place under Documents and turns a link's last path component into a
 * file name that stays inside that folder, or into none.
 */
#include "BuildupFolder.h"

const char* const buildupFolderInDocuments = "/GRAPHISOFT/ARCHICAD 22/Add-Ons/Kavrel-Uston/buildups";

std::optional<std::string> buildupFileName(const std::string& lastPathComponent) {
    if (lastPathComponent.empty() || lastPathComponent == "." || lastPathComponent == ".." ||
        lastPathComponent.find('/') != std::string::npos ||
        lastPathComponent.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return lastPathComponent;
}
