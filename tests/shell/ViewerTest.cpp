// The viewer button: the viewer started at the install place with the start address and the
// client token, the running viewer ended first, and nothing else signalled. No web service runs
// here, so the link that a click starts ends at once with a refused connection.
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ScopedSignals.h"
#include "ShellFixture.h"
#include "Uuid.h"
#include "Waiting.h"

namespace shelltest {
namespace {

// A descriptor of the host's that is not close-on-exec, as a library's socket may be.
class InheritableDescriptor {
public:
    InheritableDescriptor() : fd(open("/dev/null", O_RDONLY)) {} // NOLINT(android-cloexec-open): on purpose
    ~InheritableDescriptor() {
        if (fd >= 0) {
            close(fd);
        }
    }
    InheritableDescriptor(const InheritableDescriptor&) = delete;
    InheritableDescriptor& operator=(const InheritableDescriptor&) = delete;
    const int fd;
};

// Ended and reaped: no zombie of it is left in this process, which plays the host.
bool reaped(int pid) {
    return waitpid(pid, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

class Viewer : public StartedShellTest {};

TEST_F(Viewer, StartsAtTheInstallPlaceWithTheStartAddressAndTheTokenInItsEnvironment) {
    openPalette();
    const ViewerRecord viewer = clickViewerButton();
    EXPECT_EQ(viewer.executable, installedViewer());
    const std::vector<std::string> arguments = {"browsePane",
                                                std::string("https://") + KU_SERVICE_HOST +
                                                    "?clientPlattform=archicad&clientApiVersion=2"};
    EXPECT_EQ(viewer.arguments, arguments) << "the token is no argument";
    EXPECT_TRUE(viewer.hasToken);
    EXPECT_TRUE(testsupport::isVersion4Uuid(viewer.token)) << "not a version-4 UUID in lower case";
}

TEST_F(Viewer, ViewerAndOpenerGetNoDescriptorOfTheHost) {
    const InheritableDescriptor hostFile;
    ASSERT_GE(hostFile.fd, 3);
    openPalette();
    EXPECT_EQ(clickViewerButton().descriptors, "0,1,2");
    ASSERT_TRUE(host.clickPalette(1));
    OpenerRecord opener;
    ASSERT_TRUE(testsupport::waitUntil([&] { return openerStarted(opener); }, settleTimeout));
    EXPECT_EQ(opener.descriptors, "0,1,2");
}

TEST_F(Viewer, ViewerAndOpenerStartWithNoSignalBlockedOrIgnoredAndTheCloseEndsTheViewer) {
    // A host started with SIGTERM ignored and blocked; SIGPIPE ignored, as many programs have it.
    const testsupport::ScopedSignals hostSignals({SIGTERM, SIGPIPE}, {SIGTERM});
    openPalette();
    const ViewerRecord viewer = clickViewerButton();
    EXPECT_EQ(viewer.signals.blocked, testsupport::noSignals);
    EXPECT_FALSE(testsupport::setHolds(viewer.signals.ignored, SIGTERM)) << viewer.signals.ignored;
    EXPECT_FALSE(testsupport::setHolds(viewer.signals.ignored, SIGPIPE)) << viewer.signals.ignored;
    ASSERT_TRUE(host.clickPalette(1));
    OpenerRecord opener;
    ASSERT_TRUE(testsupport::waitUntil([&] { return openerStarted(opener); }, settleTimeout));
    EXPECT_EQ(opener.signals.blocked, testsupport::noSignals);
    EXPECT_FALSE(testsupport::setHolds(opener.signals.ignored, SIGTERM)) << opener.signals.ignored;
    EXPECT_FALSE(testsupport::setHolds(opener.signals.ignored, SIGPIPE)) << opener.signals.ignored;

    ASSERT_TRUE(host.closePalette());
    EXPECT_TRUE(terminated(viewer.pid)) << "the viewer outlived the palette's close";
    EXPECT_TRUE(reaped(viewer.pid));
}

TEST_F(Viewer, SecondClickEndsTheFirstViewerOnlyAndKeepsTheToken) {
    // Started before the viewers, so they come first in the process list; each path holds the
    // maker's name without being the viewer at an install place.
    const std::string decoys = recordsFolder() + "/decoys";
    Decoy nearMiss(decoys + "/Add-Ons/Kavrel-Uston/Kavrel-Uston-Archicad-23-Addon.bundle/Contents/Resources/"
                            "browsePane/Contents/MacOS/browsePane.old");
    Decoy otherBundle(decoys + "/Kavrel-Uston/browsePane/Contents/MacOS/browsePane");
    Decoy tool(decoys + "/Add-Ons/Kavrel-Uston/tools/Kavrel-Uston-helper");

    openPalette();
    const ViewerRecord first = clickViewerButton();
    const ViewerRecord second = clickViewerButton();
    EXPECT_TRUE(terminated(first.pid));
    EXPECT_TRUE(reaped(first.pid));
    EXPECT_FALSE(terminated(second.pid));
    EXPECT_TRUE(second.hasToken);
    EXPECT_TRUE(first.token == second.token) << "the client token changed between the clicks";
    for (const Decoy* decoy : {&nearMiss, &otherBundle, &tool}) {
        EXPECT_TRUE(decoy->alive()) << "a process that is no viewer was signalled";
    }
}

TEST_F(Viewer, PaletteCloseAndFreeDataEndTheViewer) {
    openPalette();
    const ViewerRecord first = clickViewerButton();
    ASSERT_TRUE(host.closePalette());
    EXPECT_TRUE(terminated(first.pid));
    EXPECT_TRUE(reaped(first.pid));

    openPalette();
    const ViewerRecord second = clickViewerButton();
    EXPECT_TRUE(first.token == second.token) << "the client token changed after the palette's close";
    EXPECT_EQ(addOn->freeData(), NoError);
    EXPECT_TRUE(terminated(second.pid));
    EXPECT_TRUE(reaped(second.pid));
    EXPECT_TRUE(waitForThreadCount(baseline, settleTimeout));
}

TEST_F(Viewer, CloseRightAfterTheClickStillEndsTheNewViewer) {
    openPalette();
    ASSERT_TRUE(host.clickPalette(2));
    ASSERT_TRUE(host.closePalette());
    EXPECT_TRUE(runningViewers().empty()) << "the viewer started by the click outlived the close";
}

TEST_F(Viewer, ViewerThatEndedByItselfIsReapedAtTheNextStop) {
    openPalette();
    const ViewerRecord viewer = clickViewerButton();
    // As when the user closes the viewer's window: it ends, and only its parent can reap it.
    ASSERT_EQ(kill(viewer.pid, SIGKILL), 0);
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(viewer.pid), &info, WEXITED | WNOWAIT), 0);
    ASSERT_TRUE(host.closePalette());
    EXPECT_TRUE(reaped(viewer.pid));
}

} // namespace
} // namespace shelltest
