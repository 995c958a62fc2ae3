// Construction of the add-on's client at load, and what happens when its trust set-up fails.
#ifndef KU_LINK_CLIENT_SET_UP_H
#define KU_LINK_CLIENT_SET_UP_H

#include <memory>
#include <string>

class LinkClient;

// The client for the service address, or none when its trust set-up fails (no trust-anchor file,
// an unreadable one, no ArchiCAD folder): the add-on then loads without a link instead of ending
// the host. The failure is kept, because at load the host's debug output is not there yet.
std::unique_ptr<LinkClient> makeClient(const std::string& address);

// Writes the kept failure to the host's debug output, once; nothing when the set-up succeeded.
// Called at the first start of the link; the shell may call it from Initialize.
void reportClientSetUpFailure();

#endif
