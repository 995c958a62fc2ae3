// The whole road, every part a process of its own as on a user's machine: the host folder that
// `cmake --install` laid out, host-sim from it with the add-on at its install place, the viewer
// that the add-on starts (on a private X display, with the local test authority trusted), and the
// simulated web service on the service port of the build settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "ChildTrustStore.h"
#include "HostSimProcess.h"
#include "ProjectDump.h"
#include "RunningProcesses.h"
#include "ServiceMessages.h"
#include "ServiceProcess.h"
#include "TestFolder.h"
#include "XvfbDisplay.h"

namespace e2etest {
namespace {

using namespace std::chrono_literals;
using testsupport::eventsOf;
using testsupport::HostSimLaunch;
using testsupport::HostSimProcess;
using testsupport::processesRunning;
using testsupport::ServiceEvent;
using Texts = std::vector<std::string>;

const std::filesystem::path installedHost = KU_E2E_HOST;
const std::filesystem::path testAuthority = KU_TESTCA_DIR;
const std::string startPage = "/?clientPlattform=archicad&clientApiVersion=2";

// The service's first sample buildup, as its page offers it.
const std::string compositeName = "KU Innenwand Holzständer 125";
const std::string buildup = "*cDWB* Innenwand\n"
                            "/*start\n" +
                            compositeName +
                            "\n"
                            "Gipskarton\tFinish\t0.0125\tGipskartonplatte GKB\n"
                            "Holzständer\tStructure\t0.1\tKonstruktionsvollholz 60/100\n"
                            "Mineralwolle\tThermal\t0.1\tDämmung WLG 035\n"
                            "Gipskarton\tFinish\t0.0125\tGipskartonplatte GKB\n"
                            "Herausgeber\tKavrel-Uston\n"
                            "Schallschutz\tRw 52 dB\n";

std::string fromEnvironment(const char* name, const std::string& otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : otherwise;
}

const ServiceEvent* pageRequest(const std::vector<ServiceEvent>& log) {
    for (const ServiceEvent& e : log) {
        if (e.event == "http" && e.target == startPage) {
            return &e;
        }
    }
    return nullptr;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        service = std::make_unique<testsupport::ServiceProcess>();
        host = std::make_unique<HostSimProcess>(launch());
    }

    void TearDown() override {
        host.reset();
        service.reset();
    }

    // host-sim with the environment a desktop session would give it, which the viewer inherits.
    HostSimLaunch launch() {
        const std::filesystem::path home = folder.path() / "home";
        const std::filesystem::path runtime = folder.path() / "runtime";
        std::filesystem::create_directories(home / "Documents");
        std::filesystem::create_directories(runtime);
        chmod(runtime.c_str(), 0700);
        const std::filesystem::path bundle = folder.path() / "trust.pem";
        testsupport::writeTrustBundle(testAuthority / "root.pem", bundle);
        HostSimLaunch launch;
        launch.program = (installedHost / "Host.app/Contents/MacOS/host-sim").string();
        launch.trustBundle = bundle.string();
        launch.environment = {
            {"PATH", fromEnvironment("PATH", "/usr/bin:/bin")},
            {"DISPLAY", display.name()},
            {"HOME", home.string()},
            {"XDG_CONFIG_HOME", (home / ".config").string()},
            {"XDG_CACHE_HOME", (home / ".cache").string()},
            {"XDG_DATA_HOME", (home / ".local/share").string()},
            {"XDG_RUNTIME_DIR", runtime.string()},
            {"TMPDIR", folder.string()},
            {"NO_AT_BRIDGE", "1"},
            {"GSETTINGS_BACKEND", "memory"},
        };
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"}) {
            if (const char* value = std::getenv(name)) {
                launch.environment[name] = value;
            }
        }
        // Under the address sanitizer, the desktop libraries' own leaks are not the viewer's.
        const std::string leaks = fromEnvironment("LSAN_OPTIONS", "");
        launch.environment["LSAN_OPTIONS"] =
            leaks + (leaks.empty() ? "" : ":") + "suppressions=" + LSAN_SUPPRESSIONS;
        return launch;
    }

    std::vector<pid_t> runningViewers() const {
        std::error_code missing;
        const std::filesystem::path viewer = std::filesystem::canonical(
            installedHost / "Add-Ons/Kavrel-Uston/Kavrel-Uston-Archicad-23-Addon.bundle/Contents/Resources/"
                            "browsePane/Contents/MacOS/browsePane",
            missing);
        return missing ? std::vector<pid_t>() : processesRunning(viewer.string());
    }

    // The host's reports for a failure message, with every token the service saw blotted out.
    std::string hostReports() const {
        std::string text = host->errors();
        for (const ServiceEvent& e : service->log()) {
            for (std::size_t at = e.hasToken && !e.token.empty() ? text.find(e.token) : std::string::npos;
                 at != std::string::npos; at = text.find(e.token, at)) {
                text.replace(at, e.token.size(), "<token>");
            }
        }
        return text;
    }

    // A folder of the test's own for the viewer's home, caches and runtime files, and the trust bundle.
    testsupport::TestFolder folder{"ku-e2e"};
    testsupport::XvfbDisplay display;
    std::unique_ptr<testsupport::ServiceProcess> service;
    std::unique_ptr<HostSimProcess> host;
};

TEST_F(EndToEnd, AnImportAndACountFromTheServiceReachTheProjectAndThePage) {
    // The user opens the palette and clicks the viewer button.
    host->send("menu 32500 1");
    host->send("palette click 2");
    std::vector<ServiceEvent> log;
    int link = -1;
    const bool started = host->runUntil(
        [&] {
            log = service->log();
            const std::vector<ServiceEvent> opens = eventsOf(log, "ws-open");
            link = opens.empty() ? -1 : opens.back().id;
            return pageRequest(log) != nullptr && !testsupport::textsFromAddOn(log, link).empty();
        },
        90s);
    ASSERT_TRUE(started) << "no page request from the viewer or no link from the add-on; host:\n"
                         << hostReports();
    ASSERT_EQ(eventsOf(log, "ws-open").size(), 1u);
    const ServiceEvent page = *pageRequest(log);
    const ServiceEvent open = eventsOf(log, "ws-open")[0];
    EXPECT_TRUE(page.hasToken && open.hasToken && !page.token.empty() && page.token == open.token)
        << "the viewer and the link present different tokens";
    EXPECT_EQ(runningViewers().size(), 1u);

    // The service asks for an import and then for the count.
    service->post("/control/import", buildup);
    EXPECT_TRUE(
        host->runUntil([&] { return testsupport::textsFromAddOn(service->log(), link).size() >= 3; }, 30s))
        << "no answer to the import; host:\n"
        << hostReports();
    service->post("/control/count");
    EXPECT_TRUE(
        host->runUntil([&] { return testsupport::textsFromAddOn(service->log(), link).size() >= 4; }, 30s))
        << "no answer to the count; host:\n"
        << hostReports();

    const ProjectDump project = readDump(host->dump());
    ASSERT_TRUE(project.read);
    ASSERT_EQ(project.composites.size(), 1u);
    EXPECT_EQ(project.composites[0].name, compositeName);
    EXPECT_EQ(project.composites[0].skins, 4u);
    ASSERT_EQ(project.elements.size(), 1u);
    EXPECT_EQ(project.elements[0].type, "wall");
    EXPECT_EQ(project.elements[0].structure, "composite");
    EXPECT_EQ(project.elements[0].composite, project.composites[0].index);
    EXPECT_EQ(
        project.elements[0].textProperties,
        (std::map<std::string, std::string>{{"Herausgeber", "Kavrel-Uston"}, {"Schallschutz", "Rw 52 dB"}}));
    EXPECT_NE(std::find(project.propertyGroups.begin(), project.propertyGroups.end(),
                        "Kavrel Uston Property Group Innenwand"),
              project.propertyGroups.end());

    // Closing the palette ends the link with a close frame and stops the viewer.
    host->send("palette close");
    EXPECT_TRUE(host->runUntil(
        [&] {
            log = service->log();
            return !eventsOf(log, "ws-end", link).empty() && runningViewers().empty();
        },
        30s))
        << "the link or the viewer did not end; host:\n"
        << hostReports();
    const std::vector<ServiceEvent> ended = eventsOf(log, "ws-end", link);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].status, 1000);
    EXPECT_EQ(testsupport::textsFromAddOn(log, link),
              (Texts{"Hello2", servicetest::removeModal(), servicetest::importedModal(compositeName),
                     servicetest::countReply(1)}));

    const std::optional<int> status = host->quit(30s);
    ASSERT_TRUE(status.has_value()) << "host-sim did not end after quit";
    EXPECT_EQ(*status, 0);

    const std::string everything = host->output() + host->errors();
    EXPECT_EQ(everything.find(open.token), std::string::npos)
        << "the client token appears in the host's output";
}

} // namespace
} // namespace e2etest
