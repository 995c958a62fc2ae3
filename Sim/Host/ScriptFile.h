// The script file named on the command line, opened before the add-on is
// loaded: a script that cannot be read would otherwise leave a run that did
// nothing looking like one that did.
#ifndef HOSTSIM_SCRIPTFILE_H
#define HOSTSIM_SCRIPTFILE_H

#include <ext/stdio_filebuf.h>
#include <istream>
#include <memory>
#include <string>

namespace hostsim {

class ScriptFile {
public:
    // Null, with the reason in error, when path cannot be opened for reading
    // or is a folder.
    static std::unique_ptr<ScriptFile> open(const std::string& path, std::string& error);

    explicit ScriptFile(int descriptor); // takes the descriptor over
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    std::istream& lines() { return stream; }

private:
    __gnu_cxx::stdio_filebuf<char> buffer;
    std::istream stream;
};

} // namespace hostsim

#endif
