#include "ViewerStart.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <utility>

#include "ChildSignals.h"
#include "KuBuildSettings.h"

const char* const clientTokenVariable = "KU_CLIENT_TOKEN";

namespace {

const char* const startQuery = "?clientPlattform=archicad&clientApiVersion=2";
const char* const execFailure = "execl() failure!\n\n";
// Far longer than any start of a program takes; the host's main thread waits no longer.
constexpr int execTimeoutMs = 5000;

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) {
        pointers.push_back(&text[0]);
    }
    pointers.push_back(nullptr);
    return pointers;
}

bool isTokenEntry(const char* entry) {
    const std::size_t nameLength = std::strlen(clientTokenVariable);
    return std::strncmp(entry, clientTokenVariable, nameLength) == 0 && entry[nameLength] == '=';
}

// Appends text to the buffer as far as it fits; answers the new length. A plain loop: it runs
// between fork and execve too.
std::size_t append(char* buffer, std::size_t length, std::size_t size, const char* text) {
    while (*text != '\0' && length < size) {
        buffer[length++] = *text++;
    }
    return length;
}

// In the new process after a failed execve: perror's line, but from a fixed buffer and one write,
// as nothing that may take a lock can run here. The reason comes from the C library's own table
// of texts, which neither allocates nor reads the locale.
void writeExecFailure(int error) {
    char line[512];
    std::size_t length = append(line, 0, sizeof line, execFailure);
    length = append(line, length, sizeof line, ": ");
    const char* reason = strerrordesc_np(error);
    length = append(line, length, sizeof line, reason != nullptr ? reason : "Unknown error");
    length = append(line, length, sizeof line, "\n");
    const ssize_t written = write(STDERR_FILENO, line, length);
    static_cast<void>(written); // nothing is left to tell when standard error is gone too
}

void closeIfOpen(int fd) {
    if (fd >= 0) {
        close(fd);
    }
}

// The new process holds the pipe's other end until its execve closes it, or until it ends: once
// this end reads as closed, the viewer is in the process list under its own path, and a stop that
// follows at once (the palette's close, FreeData) finds it.
void awaitExec(int fd) {
    if (fd < 0) {
        return;
    }
    pollfd closed{fd, POLLIN, 0};
    int ready = 0;
    do {
        ready = poll(&closed, 1, execTimeoutMs);
    } while (ready < 0 && errno == EINTR);
}

} // namespace

std::string viewerStartAddress() {
    return std::string("https://") + KU_SERVICE_HOST + startQuery;
}

std::vector<std::string> viewerEnvironment(const char* const* environment, const std::string& token) {
    std::vector<std::string> entries;
    for (const char* const* entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
        if (!isTokenEntry(*entry)) {
            entries.emplace_back(*entry);
        }
    }
    entries.push_back(std::string(clientTokenVariable) + "=" + token);
    return entries;
}

PreparedViewerStart::PreparedViewerStart(std::string program, std::vector<std::string> arguments,
                                         std::vector<std::string> environment)
    : programPath(std::move(program)), argumentTexts(std::move(arguments)),
      environmentTexts(std::move(environment)), argumentPointers(pointersTo(argumentTexts)),
      environmentPointers(pointersTo(environmentTexts)) {}

pid_t startViewerProcess(const PreparedViewerStart& start) {
    // Lines still in the buffer would otherwise come out after the viewer's own.
    std::fflush(stdout);
    int started[2] = {-1, -1};
    if (pipe2(started, O_CLOEXEC) != 0) {
        started[0] = started[1] = -1; // the start is then not waited for
    }
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork failure");
        closeIfOpen(started[0]);
        closeIfOpen(started[1]);
        return -1;
    }
    if (pid == 0) {
        // Nothing of the host's reaches the viewer: a descriptor that is not close-on-exec (a
        // socket, a file another thread opened) would live on with it. The start pipe moves to 3,
        // so that one call, safe after fork, closes all the rest.
        const int kept = started[1] < 0 || started[1] == 3 ? started[1] : dup3(started[1], 3, O_CLOEXEC);
        closefrom(kept == 3 ? 4 : 3);
        // Nor the host's signal mask or ignored signals: the viewer must end at once on SIGTERM.
        resetSignalsForExec();
        execve(start.program(), start.argv(), start.envp());
        writeExecFailure(errno);
        _exit(1);
    }
    closeIfOpen(started[1]);
    awaitExec(started[0]);
    closeIfOpen(started[0]);
    return pid;
}
