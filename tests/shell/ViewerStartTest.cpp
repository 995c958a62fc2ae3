// The viewer's start data and process, the viewer match and the client token, in this process.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "ClientToken.h"
#include "Files.h"
#include "KuBuildSettings.h"
#include "ProductPage.h"
#include "StreamCapture.h"
#include "TestFolder.h"
#include "Uuid.h"
#include "ViewerStart.h"
#include "ViewerStop.h"

namespace {

using testsupport::isVersion4Uuid;
using testsupport::readFile;
using testsupport::StreamCapture;
using testsupport::TestFolder;

TEST(ViewerStart, StartAddressIsTheServiceHostWithTheClientsQueryAndNoPath) {
    // The address is the scheme, the build's service host and the client's query, with no slash or
    // path between the host and the query.
    EXPECT_EQ(viewerStartAddress(),
              std::string("https://") + KU_SERVICE_HOST + "?clientPlattform=archicad&clientApiVersion=2");
    EXPECT_EQ(productInformationPage(), std::string("https://") + KU_PRODUCT_INFO_HOST +
                                            "/bim/revit-archicad-bim-plugin-von-kavrel-uston");
}

TEST(ViewerStart, EnvironmentCarriesTheTokenOnceAndKeepsEverythingElse) {
    // A made-up token: the tests never see a real one.
    const char* const host[] = {"PATH=/usr/bin",   "KU_CLIENT_TOKEN=stale", "KU_CLIENT_TOKENS=kept",
                                "KU_CLIENT_TOKEN", "HOME=/home/user",       nullptr};
    // The host's KU_CLIENT_TOKEN=stale entry is dropped, while KU_CLIENT_TOKENS=kept and the bare
    // KU_CLIENT_TOKEN, which only share its start, stay in their order; the new token comes last,
    // so five entries go in and five come out.
    const std::vector<std::string> expected = {"PATH=/usr/bin", "KU_CLIENT_TOKENS=kept", "KU_CLIENT_TOKEN",
                                               "HOME=/home/user", "KU_CLIENT_TOKEN=made-up"};
    EXPECT_EQ(viewerEnvironment(host, "made-up"), expected);
    // With no host environment at all, the token entry is the whole result.
    EXPECT_EQ(viewerEnvironment(nullptr, "made-up"), std::vector<std::string>{"KU_CLIENT_TOKEN=made-up"});
}

TEST(ViewerStop, OnlyAViewerAtAnInstallPlaceIsTheViewer) {
    const std::string suffix = "/Add-Ons/Kavrel-Uston/Kavrel-Uston-Archicad-23-Addon.bundle/Contents/"
                               "Resources/browsePane/Contents/MacOS/"
                               "browsePane";
    // A path is the viewer only when it ends with the whole suffix, leading slash included: any
    // prefix passes, but a trailing ".old" or "/", the suffix without its first slash, a bare name
    // or an empty path fails.
    const struct {
        std::string path;
        bool viewer;
    } cases[] = {
        {"/Applications/Host 23" + suffix, true},
        {suffix, true},
        {"/opt/other host" + suffix, true},
        {"/Applications/Host 23" + suffix + ".old", false},
        {"/Applications/Host 23" + suffix + "/", false},
        {"/tmp/Kavrel-Uston/browsePane/Contents/MacOS/browsePane", false},
        {"/Applications/Host 23/Add-Ons/Kavrel-Uston/tools/Kavrel-Uston-helper", false},
        {suffix.substr(1), false},
        {"browsePane", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // The path is printed so that a failing case, even the empty one, can be told apart.
        EXPECT_EQ(isViewerExecutable(c.path.c_str()), c.viewer) << c.path;
    }
}

TEST(ViewerStart, ViewerThatCannotRunEndsTheNewProcessWithItsReason) {
    const TestFolder folder("ku-viewer-start");
    // The new process inherits this process's standard error.
    StreamCapture errors(STDERR_FILENO);
    // The capture starts before the process does, since the child writes its exec failure to the
    // standard error it inherits.
    const PreparedViewerStart start((folder / "no-such-viewer").string(), {"browsePane", "https://x"},
                                    {"A=1"});
    const pid_t pid = startViewerProcess(start);
    ASSERT_GT(pid, 0);
    int status = -1;
    // Waiting reaps the child, so no zombie is left, and yields the exit status checked below.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(errors.stop(), "execl() failure!\n\n: No such file or directory\n");
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(ViewerStart, NewProcessGetsExactlyThePreparedArgumentsAndEnvironment) {
    const TestFolder folder("ku-viewer-start");
    const std::string out = (folder / "out").string();
    // The shell stands in for the viewer; it writes what it was given.
    const PreparedViewerStart start(
        "/bin/sh",
        {"browsePane", "-c",
         "printf '%s|%s|%s|%s' \"$0\" \"$X\" \"$KU_CLIENT_TOKEN\" \"${HOME-unset}\" > \"$OUT\""},
        {"X=1", "OUT=" + out, "KU_CLIENT_TOKEN=made-up"});
    // No HOME was prepared, so "unset" in the output shows that the host's environment is not
    // passed on; $0 is the first prepared argument, as sh -c gets no further ones.
    const pid_t pid = startViewerProcess(start);
    ASSERT_GT(pid, 0);
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Status 0 means the script ran and its redirection to the out file worked.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(out), "browsePane|1|made-up|unset");
}

TEST(ClientToken, IsARandomVersion4UuidInLowerCase) {
    std::string first;
    std::string second;
    ASSERT_TRUE(newClientToken(first));
    ASSERT_TRUE(newClientToken(second));
    // Two tokens drawn in a row must differ, which a fixed token would not.
    EXPECT_FALSE(first == second);
    for (const std::string& token : {first, second}) {
        EXPECT_TRUE(isVersion4Uuid(token)) << "not a version-4 UUID in lower case";
    }
}

} // namespace
