// The web service's requests, turned into the add-on's own commands on the host's event loop.
#ifndef KU_LINK_REQUEST_DISPATCH_H
#define KU_LINK_REQUEST_DISPATCH_H

// Reads one received text (NUL-terminated) on the network thread. An import request queues its
// "data" for the import command and posts that command; a count request posts the count command;
// anything else, JSON or not, is ignored.
void parseJson(const char* text);

#endif
