// The add-on's resources by number, as its resource file declares them.
#ifndef KU_IMPORTER_SHELL_RESOURCES_H
#define KU_IMPORTER_SHELL_RESOURCES_H

constexpr short addOnStringsID = 32000; // item 1 the add-on's name, item 2 its description
constexpr short addOnMenuID = 32500;
constexpr short paletteDialogID = 32400;

// The palette's buttons.
constexpr short productPageItem = 1;
constexpr short viewerItem = 2;

#endif
