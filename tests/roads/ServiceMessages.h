// The exact texts the add-on sends the web service, written out here as the page expects them, so
// that a test compares what arrived with the protocol and not with the add-on's own builders.
// Names and messages are taken as they stand: they must need no JSON escape.
#pragma once

#include <string>

namespace servicetest {

std::string removeModal();
std::string errorModal(const std::string& message);
std::string importedModal(const std::string& compositeName);
std::string alreadyImportedModal(const std::string& compositeName);
std::string countReply(int count);

} // namespace servicetest
