#pragma once

#include <string>
#include <vector>

namespace websim {

struct SampleBuildup {
    std::string name;      // as the page shows it
    std::string file_name; // of its export, ASCII
    std::string text;      // the buildup text an import request carries
};

// The buildups the page offers: a wall, a roof and a floor, each with the maker's publisher property.
const std::vector<SampleBuildup>& sample_buildups();

// The sample whose export has this file name, or nullptr.
const SampleBuildup* sample_by_file_name(const std::string& file_name);

} // namespace websim
