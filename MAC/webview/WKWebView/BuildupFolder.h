#pragma once
// Where downloaded buildup files go, and which names they may have there.

#include <optional>
#include <string>

// Below the user's Documents folder. "ARCHICAD 22" although the add-on serves ArchiCAD 23: the
// folder is where the maker's documentation tells users to look.
extern const char* const buildupFolderInDocuments;

// The name a download is saved under, from the last component of the link's path (decoded). A name
// that would leave the buildup folder or name no file ("", ".", "..", one with "/" or NUL) is none.
std::optional<std::string> buildupFileName(const std::string& lastPathComponent);
