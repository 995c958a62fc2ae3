#pragma once

#include "SampleBuildups.hpp"

#include <string>
#include <vector>

namespace websim {

// The buildup page: each sample with an import button (element id "import-N"), an export
// link ("export-N", its path holding "ExportRevitFile") and a product link that opens in a
// new window ("info-N", target=_blank). The import button posts the page's session to
// /page/import. Loaded as "/?autoclick=ID", the page clicks that element once it has loaded,
// so that a test can follow a link of the viewer's page without a user.
std::string buildup_page(const std::string& session, const std::vector<SampleBuildup>& samples);

// The page a product link opens.
std::string info_page(const SampleBuildup& sample);

// The export link's path for a sample.
std::string export_path(const SampleBuildup& sample);

} // namespace websim
