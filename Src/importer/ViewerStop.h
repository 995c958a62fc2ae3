// Finding and ending the running viewer.
#ifndef KU_IMPORTER_VIEWER_STOP_H
#define KU_IMPORTER_VIEWER_STOP_H

// True for the executable path of a viewer at the install place of any ArchiCAD folder: the path
// ends with the viewer path's part after the ArchiCAD folder. A path that merely contains the
// maker's name is no viewer.
bool isViewerExecutable(const char* path);

// Sends SIGTERM to the first running viewer in the system's process list, and only to that one,
// and reaps it when this add-on started it.
void stopRunningViewer();

#endif
