/*
 * Lets tests shape the simulated project directly, past the add-on's API: it adds walls and
 * property groups with freshly generated guids, filters groups by name, reads alerts and debug
 * lines by their report kind, and wraps work in one named undoable step of the host.
 */
#include "BoundHost.h"

#include "Guid.hpp"

namespace helperstest {
namespace {

// A new guid from the GS library on each call, converted to the API's form.
API_Guid randomGuid() {
    GS::Guid guid;
    guid.Generate();
    return GSGuid2APIGuid(guid);
}

} // namespace

// No bundle: these tests read no resource of the add-on.
BoundHost::BoundHost() : AddonLibraryHost("") {}

std::vector<std::string> BoundHost::alerts() {
    return texts(hostsim::ReportKind::Alert);
}

std::vector<std::string> BoundHost::debugLines() {
    return texts(hostsim::ReportKind::Debug);
}

API_Guid BoundHost::addWall() {
    hostsim::StoredElement wall{};
    wall.record.header.typeID = API_WallID;
    wall.record.header.guid = randomGuid();
    return host().project().elements.add(wall).guid();
}

API_PropertyGroup BoundHost::addGroup(const char* name) {
    API_PropertyGroup group;
    group.guid = randomGuid();
    group.name = GS::UniString(name);
    host().project().properties.addGroup(group);
    return group;
}

std::vector<API_PropertyGroup> BoundHost::groupsNamed(const char* name) {
    std::vector<API_PropertyGroup> named;
    for (const API_PropertyGroup& group : host().project().properties.allGroups()) {
        // Exact name comparison; every match is kept, in the order allGroups answers, so
        // duplicates made by addGroup all appear.
        if (group.name == name) {
            named.push_back(group);
        }
    }
    return named;
}

GSErrCode BoundHost::inStep(const std::function<GSErrCode()>& body) {
    return host().runStep("helpers test", body);
}

} // namespace helperstest
