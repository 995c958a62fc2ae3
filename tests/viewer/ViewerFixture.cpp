/*
 * Runs the viewer end to end under a private X display: one Xvfb display serves a whole test
 * suite, while each fixture gets its own folder with a home, a temporary folder, a 0700 runtime
 * folder and an executable opener script that records URLs. startViewer builds the viewer's
 * environment from scratch and starts the process. The other methods work against that running
 * process: they watch its window through X11Windows, press keys in it, read the files it wrote,
 * and stop it with SIGTERM.
 */
#include "ViewerFixture.h"

#include "ChildTrustStore.h"
#include "Files.h"
#include "Waiting.h"

#include <Cocoa.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>

using testsupport::writeFile;

using namespace std::chrono_literals;

namespace {

// A function-local static, so the display lives from SetUpTestSuite until TearDownTestSuite;
// display() dereferences it, so it must not be called outside that span.
std::unique_ptr<testsupport::XvfbDisplay>& suiteDisplay() {
    static std::unique_ptr<testsupport::XvfbDisplay> display;
    return display;
}

} // namespace

void ViewerFixture::SetUpTestSuite() {
    suiteDisplay() = std::make_unique<testsupport::XvfbDisplay>();
}

void ViewerFixture::TearDownTestSuite() {
    suiteDisplay().reset();
}

const testsupport::XvfbDisplay& ViewerFixture::display() {
    return *suiteDisplay();
}

// The constructor connects X11Windows to the suite display, so it relies on SetUpTestSuite having
// run first, which gtest does before any test of the suite.
ViewerFixture::ViewerFixture() {
    std::filesystem::create_directories(home());
    std::filesystem::create_directories(temporary());
    std::filesystem::create_directories(folder_ / "runtime");
    ::chmod((folder_ / "runtime").c_str(), 0700);
    // The script appends each argument as a line of its own to "opened"; a call with two URLs adds
    // two lines, and later calls keep appending.
    writeFile(folder_ / "opener", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                                      (folder_ / "opened").string() + "'; done\n");
    ::chmod((folder_ / "opener").c_str(), 0755);
    windows_ = std::make_unique<X11Windows>(display().name());
}

void ViewerFixture::trustRoot(const std::filesystem::path& root) {
    // This must come before startViewer, which copies trustBundle_ into the launch; without it the
    // path stays empty and the system's trust store is used unchanged.
    trustBundle_ = folder_ / "trust.pem";
    testsupport::writeTrustBundle(root, trustBundle_);
}

void ViewerFixture::startViewer(const std::vector<std::string>& arguments, const std::string& alertAnswer) {
    ViewerLaunch launch;
    launch.program = BROWSEPANE_PROGRAM;
    launch.arguments = arguments;
    const char* path = std::getenv("PATH");
    // Only these variables, plus the sanitizer ones below, reach the viewer.
    // GSETTINGS_BACKEND=memory keeps GLib settings in memory instead of the test's home.
    launch.environment = {
        {"PATH", path != nullptr ? path : "/usr/bin:/bin"},
        {"DISPLAY", display().name()},
        {"HOME", home().string()},
        {"XDG_CONFIG_HOME", (home() / ".config").string()},
        {"XDG_CACHE_HOME", (home() / ".cache").string()},
        {"XDG_DATA_HOME", (home() / ".local/share").string()},
        {"XDG_RUNTIME_DIR", (folder_ / "runtime").string()},
        {"TMPDIR", temporary().string()},
        {"NO_AT_BRIDGE", "1"},
        {"GSETTINGS_BACKEND", "memory"},
        {"KU_CLIENT_TOKEN", kViewerToken},
        {"KU_URL_OPENER", (folder_ / "opener").string()},
        {"KU_ALERT_RECORD", (folder_ / "alerts").string()},
    };
    // With an empty answer, KU_ALERT_ANSWER is left unset instead of being set to "".
    if (!alertAnswer.empty()) {
        launch.environment["KU_ALERT_ANSWER"] = alertAnswer;
    }
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {
            launch.environment[name] = value;
        }
    }
    // Under the address sanitizer, the desktop libraries' own leaks are not the viewer's.
    const char* leakOptions = std::getenv("LSAN_OPTIONS");
    // For LSAN_OPTIONS="verbosity=1" this yields "verbosity=1:suppressions=…"; when it is unset or
    // empty, only "suppressions=…" is passed, with no leading colon.
    launch.environment["LSAN_OPTIONS"] = std::string(leakOptions != nullptr ? leakOptions : "") +
                                         (leakOptions != nullptr && leakOptions[0] != '\0' ? ":" : "") +
                                         "suppressions=" + LSAN_SUPPRESSIONS;
    launch.outputFile = folder_ / "stdout";
    launch.errorFile = folder_ / "stderr";
    launch.trustBundle = trustBundle_;
    // Assigning replaces any earlier viewer, and the old ViewerProcess kills that viewer if it is
    // still running.
    viewer_ = std::make_unique<ViewerProcess>(launch);
}

std::size_t ViewerFixture::windowsTitled(const std::string& title) {
    const auto titles = windows_->titles();
    return static_cast<std::size_t>(std::count(titles.begin(), titles.end(), title));
}

::testing::AssertionResult ViewerFixture::windowShown() {
    // The wait needs exactly one matching window, so two windows with that title keep it waiting
    // until kViewerStepLimit and then fail.
    if (testsupport::waitUntil([&] { return windowsTitled(kViewerTitle) == 1; }, kViewerStepLimit)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no window titled \"" << kViewerTitle << "\"; viewer stderr:\n"
                                         << errors();
}

::testing::AssertionResult ViewerFixture::press(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        // Stops at the first key that cannot be pressed; the keys before it have already been
        // sent.
        if (!windows_->pressKey(kViewerTitle, key)) {
            return ::testing::AssertionFailure() << "cannot press " << key << " in the viewer's window";
        }
    }
    return ::testing::AssertionSuccess();
}

bool ViewerFixture::stopViewer() {
    viewer_->signal(SIGTERM);
    const auto status = viewer_->waitForExit(10s);
    // waitForExit gives an empty optional when the viewer is still running after 10s, which
    // compares unequal and yields false, as does exiting in any other way.
    return status == testsupport::signalExitStatus(SIGTERM);
}

std::string ViewerFixture::fileURL(const std::filesystem::path& path) const {
    return NSURL::fileURLWithPath(path.string()).absoluteString();
}
