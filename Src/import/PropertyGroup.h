// The property group of an import: one per construction name.
#ifndef KU_IMPORT_PROPERTY_GROUP_H
#define KU_IMPORT_PROPERTY_GROUP_H

// Finds the project's group "Kavrel Uston Property Group " + constructionName (the last of that
// name in the host's list), or creates it, and keeps it in globalPropGroup for the property phase.
// Failures are only logged: globalPropGroup then holds what the host left in it.
void createPropertyGroup(const char* constructionName);

#endif
