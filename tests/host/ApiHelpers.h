// Short ways to make project content through the API in tests.
#ifndef TESTS_HOST_APIHELPERS_H
#define TESTS_HOST_APIHELPERS_H

#include <string>
#include <vector>

#include "ACAPinc.h"

namespace hosttest {

// Creates an attribute of that type and name; index gets the host's answer.
GSErrCode createAttribute(API_AttrTypeID type, const std::string& name, API_AttributeIndex* index = nullptr);

// A composite of one skin per building material, each 0.1 m thick.
GSErrCode createComposite(const std::string& name, const std::vector<API_AttributeIndex>& materials,
                          API_AttributeIndex* index = nullptr);

// A wall from (0, 0) to (length, 0) of the default settings; guid gets the new wall's.
GSErrCode createWall(API_Guid* guid, double length = 1.0);

// A slab over the closed contour (first point repeated at the end).
GSErrCode createSlab(const std::vector<API_Coord>& contour, API_Guid* guid);

} // namespace hosttest

#endif
