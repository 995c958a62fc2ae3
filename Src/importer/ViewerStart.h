// The start of the viewer process: its command line and environment, made ready before the
// process is created, and the creation itself.
#ifndef KU_IMPORTER_VIEWER_START_H
#define KU_IMPORTER_VIEWER_START_H

#include <string>
#include <sys/types.h>
#include <vector>

// The environment variable in which the viewer finds the client token.
extern const char* const clientTokenVariable;

// The buildup page's start address: the service host under https, without a path, and the query
// that names the client.
std::string viewerStartAddress();

// The viewer's environment: every entry of `environment` (a null-terminated array) but a
// KU_CLIENT_TOKEN of its own, then the client token in KU_CLIENT_TOKEN. The token travels here and
// not on the command line, which every local user can read in the process list.
std::vector<std::string> viewerEnvironment(const char* const* environment, const std::string& token);

// The program, its argument vector and its environment, all in memory of their own: the new
// process is made while the host's other threads run, so between fork and execve it may only use
// what is ready, take no lock and allocate nothing.
class PreparedViewerStart {
public:
    PreparedViewerStart(std::string program, std::vector<std::string> arguments,
                        std::vector<std::string> environment);
    PreparedViewerStart(const PreparedViewerStart&) = delete;
    PreparedViewerStart& operator=(const PreparedViewerStart&) = delete;

    const char* program() const { return programPath.c_str(); }
    char* const* argv() const { return argumentPointers.data(); }
    char* const* envp() const { return environmentPointers.data(); }

private:
    std::string programPath;
    std::vector<std::string> argumentTexts;
    std::vector<std::string> environmentTexts;
    std::vector<char*> argumentPointers;
    std::vector<char*> environmentPointers;
};

// Creates the viewer's process and answers its identifier. When no process can be made,
// "fork failure" and the reason go to standard error and the answer is -1. When the viewer
// cannot be run, the new process writes "execl() failure!\n\n" and the reason to standard error
// and ends with status 1.
pid_t startViewerProcess(const PreparedViewerStart& start);

#endif
