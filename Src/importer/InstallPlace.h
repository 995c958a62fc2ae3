// Where the add-on finds the files it ships: under the folder that holds the host application,
// not through its own bundle.
#ifndef KU_IMPORTER_INSTALL_PLACE_H
#define KU_IMPORTER_INSTALL_PLACE_H

#include <string>

// The add-on bundle's resources folder, after the ArchiCAD folder.
extern const char* const installPlace;
// The viewer's executable and the trust-anchor file, inside that resources folder.
extern const char* const viewerInResources;
extern const char* const trustAnchorInResources;

// The folder that holds the host application's bundle, without a final "/": the host's resources
// folder less its last three path components. False when that folder's path cannot be had in
// 1024 bytes.
bool getArchiCadFolder(std::string& folder);

// The path up to its last "/"; a path without "/" is answered unchanged.
std::string withoutLastComponent(const std::string& path);

// The viewer path and the trust-anchor path under an ArchiCAD folder.
std::string viewerPath(const std::string& archiCadFolder);
std::string trustAnchorPath(const std::string& archiCadFolder);

#endif
