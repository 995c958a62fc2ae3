// A simulated host with the add-on library bound to it in this process: the add-on's API calls
// reach this host until the object goes.
#ifndef KU_TESTS_HELPERS_BOUND_HOST_H
#define KU_TESTS_HELPERS_BOUND_HOST_H

#include <functional>
#include <string>
#include <vector>

#include "AddonLibraryHost.h"
#include "Host.h"

namespace helperstest {

class BoundHost : public testsupport::AddonLibraryHost {
public:
    BoundHost();

    std::vector<std::string> alerts();
    std::vector<std::string> debugLines();

    // A wall placed straight into the project, with a random guid.
    API_Guid addWall();
    // A group placed straight into the project, past the host's rule of unique names.
    API_PropertyGroup addGroup(const char* name);
    std::vector<API_PropertyGroup> groupsNamed(const char* name);

    // Runs body as an undoable step; answers what body answered.
    GSErrCode inStep(const std::function<GSErrCode()>& body);
};

} // namespace helperstest

#endif
