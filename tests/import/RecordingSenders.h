// A recording stand-in for the link's four senders, linked into the import tests in their place:
// each call is kept as one line, in call order.
#ifndef KU_TESTS_IMPORT_RECORDING_SENDERS_H
#define KU_TESTS_IMPORT_RECORDING_SENDERS_H

#include <string>
#include <vector>

namespace recordingSenders {

// "remove", "error:<message>", "add:<type>:<name>", "count:<n>".
std::vector<std::string> calls();
void clear();

} // namespace recordingSenders

#endif
