// The installed host program loads the add-on from its install place and is driven by its script
// words: the menu, palette clicks and the palette's close.
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "ShellFixture.h"

extern char** environ;

namespace shelltest {
namespace {

// The installed host-sim, driven through its standard input; what it writes to standard error
// (the host's echoed lines) goes to a file.
class HostSimProcess {
public:
    HostSimProcess() : errorsFile(recordsFolder() + "/host-sim.stderr") {
        int input[2];
        if (pipe2(input, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        std::string program = installedHostSim();
        char* const argv[] = {&program[0], nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        script = input[1];
        if (spawned != 0) {
            close(script);
            throw std::runtime_error("host-sim did not start");
        }
    }
    ~HostSimProcess() {
        if (script >= 0) {
            close(script);
        }
        if (pid > 0) {
            waitpid(pid, nullptr, 0);
        }
    }
    HostSimProcess(const HostSimProcess&) = delete;
    HostSimProcess& operator=(const HostSimProcess&) = delete;

    void send(const std::string& lines) {
        ASSERT_EQ(write(script, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    }

    // Ends the script and answers the exit status.
    int finish() {
        close(script);
        script = -1;
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string errors() const {
        std::ifstream in(errorsFile);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string errorsFile;
    pid_t pid = -1;
    int script = -1;
};

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

using HostSim = ShellTest;

TEST_F(HostSim, ScriptOpensThePaletteStartsAndStopsTheViewerAndQuits) {
    HostSimProcess hostSim;
    hostSim.send("menu 32500 1\n"
                 "palette click 1\n"
                 "palette click 2\n");
    ViewerRecord viewer;
    EXPECT_TRUE(waitForNewViewer({}, viewer));
    hostSim.send("palette close\n"
                 "quit\n");
    const int status = hostSim.finish();
    const std::string errors = hostSim.errors();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(has(errors, "[host] CheckEnvironment answered 1")) << errors;
    EXPECT_TRUE(has(errors, "[host] Initialize answered 0")) << errors;
    EXPECT_TRUE(has(errors, "[dg] DGCreateDockablePalette")) << errors;
    EXPECT_TRUE(has(errors, "[debug] Open web view")) << errors;
    EXPECT_TRUE(has(errors, "[host] FreeData answered 0")) << errors;
    EXPECT_FALSE(has(errors, "[script]")) << errors;
    EXPECT_FALSE(has(errors, "exception")) << errors;

    EXPECT_FALSE(openedURL().empty());
    const std::vector<ViewerRecord> viewers = viewerStarts();
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(viewers[0].executable, installedViewer());
    EXPECT_TRUE(terminated(viewers[0].pid));
}

} // namespace
} // namespace shelltest
