// The client token that ties the viewer's page and the add-on's websocket together.
#ifndef KU_IMPORTER_CLIENT_TOKEN_H
#define KU_IMPORTER_CLIENT_TOKEN_H

#include <string>

// A random version-4 UUID from the system's random device, as 36 lower-case characters. False,
// with the failure on the debug output, when the random device cannot be read: a guessable token
// would let anyone on the service pose as this add-on.
bool newClientToken(std::string& token);

#endif
