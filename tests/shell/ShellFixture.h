// A simulated host of its own for each test, with the add-on's module at hand.
#pragma once

#include <gtest/gtest.h>

#include "Host.h"
#include "KuBuildSettings.h"
#include "ShellSupport.h"

namespace shelltest {

constexpr API_ModulID addOnID = {KU_MODULE_ID_DEV, KU_MODULE_ID_LOCAL};
constexpr short addOnMenu = 32500;
constexpr std::chrono::seconds settleTimeout(5);

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearRecords();
        baseline = threadCount();
    }
    void TearDown() override { endStrayViewers(); }

    // Text lines of one kind that the host recorded.
    std::vector<std::string> texts(hostsim::ReportKind kind) { return host.reports().texts(kind); }
    std::size_t count(hostsim::ReportKind kind, const std::string& text);
    // Clicks the viewer button and waits for the viewer it starts.
    ViewerRecord clickViewerButton();

    hostsim::Host host;
    std::size_t baseline = 0;
};

// The add-on loaded and started; the palette opened by its menu when a test asks.
class StartedShellTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        addOn = loadAddOn(host);
        ASSERT_TRUE(addOn->start());
    }
    void TearDown() override {
        addOn.reset();
        ShellTest::TearDown();
    }

    // Chooses the menu's first item and answers the palette it opened.
    short openPalette();

    std::unique_ptr<hostsim::AddonSession> addOn;
};

} // namespace shelltest
