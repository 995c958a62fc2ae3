// The add-on side of in-process tests: this test program links the add-on
// library itself, so its entry points are defined here and do what a test
// asks; BoundHostTest binds the library to a fresh host.
#ifndef TESTS_HOST_INPROCESSADDON_H
#define TESTS_HOST_INPROCESSADDON_H

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "ACAPinc.h"
#include "AddonLibraryHost.h"
#include "Host.h"
#include "HostLoader.h"
#include "TestBundle.h"
#include "TestResources.h"

namespace hosttest {

struct EntryHooks {
    std::function<API_AddonType(API_EnvirParams*)> checkEnvironment;
    std::function<GSErrCode()> registerInterface;
    std::function<GSErrCode()> initialize;
    std::function<GSErrCode()> freeData;
};

// What the entry points of this program do; empty hooks answer 1 / NoError.
EntryHooks& entryHooks();

// The module identifier of the test resources.
API_ModulID testModule();

class BoundHostTest : public ::testing::Test {
protected:
    explicit BoundHostTest(const hostsim::HostSettings& settings = hostsim::HostSettings());
    ~BoundHostTest() override;

    // Runs body as one undoable step through the API.
    static GSErrCode inStep(const std::function<GSErrCode()>& body);

    testsupport::TestBundle bundle;
    testsupport::AddonLibraryHost bound;
    hostsim::Host& host;
};

} // namespace hosttest

#endif
