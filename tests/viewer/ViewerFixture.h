#pragma once
// What every end-to-end test of browsePane needs: a private display, a folder with the viewer's
// home, temporary folder and trust store, a recorder standing in for the browser, the viewer
// process itself, and a person's view of its window.

#include "AlertRecord.h"
#include "Files.h"
#include "TestFolder.h"
#include "ViewerProcess.h"
#include "X11Windows.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

inline const std::string kViewerTitle = "Kavrel-Uston BIM Plugin";
inline const std::string kViewerToken = "3f2a6c1e-0b4d-4e8f-9a7b-5c6d7e8f9a0b";
inline const std::string kBuildupFolderInDocuments = "GRAPHISOFT/ARCHICAD 22/Add-Ons/Kavrel-Uston/buildups";

// How long a step of the viewer may take: generous, for sanitizer builds on a busy machine; a
// step that works ends the wait at once.
inline constexpr std::chrono::seconds kViewerStepLimit{90};

class ViewerFixture : public ::testing::Test {
protected:
    // The display, which Xvfb picks free, is shared by the tests of a suite: a failed test's
    // report shows what it wrote.
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static const testsupport::XvfbDisplay& display();

    ViewerFixture();

    std::filesystem::path home() const { return folder_ / "home"; }
    std::filesystem::path temporary() const { return folder_ / "tmp"; }
    std::filesystem::path buildupFolder() const { return home() / "Documents" / kBuildupFolderInDocuments; }

    // Starts browsePane as the add-on does, with the start address and any further arguments, the
    // token in its environment and, when given, the alert answer standing in for the person.
    void startViewer(const std::vector<std::string>& arguments, const std::string& alertAnswer = "");
    // Uses a CA bundle with this root for the viewer's trust store (see ViewerLaunch).
    void trustRoot(const std::filesystem::path& root);

    std::string output() const { return testsupport::readFile(folder_ / "stdout"); }
    std::string errors() const { return testsupport::readFile(folder_ / "stderr"); }
    // What the browser was asked to open, one URL a line.
    std::string opened() const { return testsupport::readFile(folder_ / "opened"); }
    std::vector<ShownAlert> alerts() const { return readAlertRecord(folder_ / "alerts"); }

    ::testing::AssertionResult windowShown();
    std::size_t windowsTitled(const std::string& title);
    // Presses the keys in the viewer's window, one after the other.
    ::testing::AssertionResult press(std::initializer_list<const char*> keys);
    // Ends the viewer with SIGTERM; answers whether the signal ended it.
    bool stopViewer();
    std::string fileURL(const std::filesystem::path& path) const;

    testsupport::TestFolder folder_;
    std::unique_ptr<X11Windows> windows_;
    std::unique_ptr<ViewerProcess> viewer_;
    std::filesystem::path trustBundle_;
};
