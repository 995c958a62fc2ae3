#include "BoundHost.h"

#include <stdexcept>

#include "FunctionTable.h"
#include "Guid.hpp"
#include "HostTable.h"

namespace helperstest {
namespace {

API_Guid randomGuid() {
    GS::Guid guid;
    guid.Generate();
    return GSGuid2APIGuid(guid);
}

} // namespace

BoundHost::BoundHost() {
    // No bundle: these tests read no resource of the add-on.
    const API_HostFunctionTable table = hostsim::makeFunctionTable("");
    if (SetImportedFuncAddrs(&table) != NoError) {
        throw std::runtime_error("the add-on library did not bind");
    }
}

BoundHost::~BoundHost() {
    SetImportedFuncAddrs(nullptr);
}

std::vector<std::string> BoundHost::alerts() {
    return simulated.reports().texts(hostsim::ReportKind::Alert);
}

std::vector<std::string> BoundHost::debugLines() {
    return simulated.reports().texts(hostsim::ReportKind::Debug);
}

API_Guid BoundHost::addWall() {
    hostsim::StoredElement wall{};
    wall.record.header.typeID = API_WallID;
    wall.record.header.guid = randomGuid();
    return simulated.project().elements.add(wall).guid();
}

API_PropertyGroup BoundHost::addGroup(const char* name) {
    API_PropertyGroup group;
    group.guid = randomGuid();
    group.name = GS::UniString(name);
    simulated.project().properties.addGroup(group);
    return group;
}

std::vector<API_PropertyGroup> BoundHost::groupsNamed(const char* name) {
    std::vector<API_PropertyGroup> named;
    for (const API_PropertyGroup& group : simulated.project().properties.allGroups()) {
        if (group.name == name) {
            named.push_back(group);
        }
    }
    return named;
}

GSErrCode BoundHost::inStep(const std::function<GSErrCode()>& body) {
    return simulated.runStep("helpers test", body);
}

} // namespace helperstest
