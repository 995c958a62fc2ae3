// The import command's work.
#ifndef KU_IMPORT_IMPORT_RUN_H
#define KU_IMPORT_IMPORT_RUN_H

// Imports the buildup text of currentElementData into the open project: building materials, one
// composite, one wall, slab or roof and its properties. The buildup page learns the outcome from
// the remove modal and one result or error modal. Runs on the host's main thread inside an
// undoable step; a failed classification read in the property phase leaves it as an exception.
void importFiles();

#endif
