// The fill-type adjustment that every import makes before it reads its text.
#ifndef KU_IMPORT_FILLS_H
#define KU_IMPORT_FILLS_H

// Scale four fill types of the project with the plan and set their spacing; a fill type that the
// project does not have is passed over. changeFillGerman works on the German fill names.
void changeFill();
void changeFillGerman();

#endif
