#pragma once

#include <string>

namespace websim {

// The requests the service sends the add-on, as compact JSON.
std::string import_request(const std::string& buildup_text);
std::string count_request();

} // namespace websim
