// Every text the web service sends goes to parseJson, so its JSON reading and its dispatch see
// outside input. The simulated host runs in this process with two recording command handlers in
// place of the add-on's; each input must post nothing, or exactly the one command its "type" asks
// for, and an import command must find its own request's text.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "ACAPinc.h"
#include "AddOnCommands.h"
#include "FunctionTable.h"
#include "Globals.h"
#include "Host.h"
#include "KuBuildSettings.h"
#include "LinkLog.h"
#include "RequestDispatch.h"

// The one global of the add-on that the dispatch touches.
ImportQueue importQueue;

namespace {

const API_ModulID ownModule = {KU_MODULE_ID_DEV, KU_MODULE_ID_LOCAL};

// What ran on the host's main thread for one input, in order: "import:<text>", "count",
// "done:<result>" for each completion, "test" for each command-test line.
std::vector<std::string>& happened() {
    static std::vector<std::string> events;
    return events;
}

GSErrCode __ACENV_CALL recordImport(GSHandle, GSPtr, bool) {
    const std::shared_ptr<const std::string> text = importQueue.takeOldest();
    happened().push_back(text ? "import:" + *text : std::string("import without a text"));
    return NoError;
}

GSErrCode __ACENV_CALL recordCount(GSHandle, GSPtr, bool) {
    happened().push_back("count");
    return NoError;
}

void require(bool condition, const char* what, const std::string& input) {
    if (!condition) {
        std::fprintf(stderr, "request dispatch: %s\ninput: %s\nevents:", what, input.c_str());
        for (const std::string& event : happened()) {
            std::fprintf(stderr, " [%s]", event.c_str());
        }
        std::fprintf(stderr, "\n");
        std::abort();
    }
}

// What the message asks for, read on its own: a request is an object whose first "type" member
// is a string; an import request also needs a string "data". Texts stop at their first NUL.
std::vector<std::string> expectedEvents(const std::string& input) {
    rapidjson::Document document;
    // Accepts what the default reader accepts, with its nesting on the heap.
    document.Parse<rapidjson::kParseIterativeFlag>(input.c_str());
    if (document.HasParseError() || !document.IsObject()) {
        return {};
    }
    const auto type = document.FindMember("type");
    if (type == document.MemberEnd() || !type->value.IsString()) {
        return {};
    }
    const std::string kind = type->value.GetString();
    if (kind == "QVX__REQUEST_KU_OBJECT_INFO") {
        return {"count", "done:0"};
    }
    if (kind != "ARCHICAD_RECEIVE_LAYERED_IMPORT") {
        return {};
    }
    const auto data = document.FindMember("data");
    if (data == document.MemberEnd() || !data->value.IsString()) {
        return {};
    }
    return {"test", "import:" + std::string(data->value.GetString()), "done:0"};
}

struct Bench {
    hostsim::Host host;

    Bench() {
        // The link writes a line for each import request; the fuzzer's own report is on stderr.
        const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            close(devNull);
        }
        const API_HostFunctionTable table = hostsim::makeFunctionTable("");
        if (SetImportedFuncAddrs(&table) != NoError) {
            std::fprintf(stderr, "request dispatch: the add-on library did not bind\n");
            std::abort();
        }
        host.registrations().installCommandHandler(ownModule, importCommandID, addOnCommandVersion,
                                                   recordImport);
        host.registrations().installCommandHandler(ownModule, countCommandID, addOnCommandVersion,
                                                   recordCount);
        setLinkOutObserver([](const std::string& line) {
            happened().push_back(line == "ACAPI Command Test0" ? std::string("test") : "line:" + line);
        });
    }
};

Bench& bench() {
    static Bench instance;
    return instance;
}

} // namespace

void __ACENV_CALL CommandCallBackProc(GSHandle*, GSPtr, GSErrCode returnCode) {
    happened().push_back("done:" + std::to_string(returnCode));
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bench();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The network thread hands parseJson a NUL-terminated text.
    const std::string input(reinterpret_cast<const char*>(data), size);
    Bench& b = bench();
    happened().clear();

    parseJson(input.c_str());
    require(b.host.runUntilIdle(10.0), "the posted commands did not run", input);

    require(happened() == expectedEvents(input), "the commands run differ from what the text asks for",
            input);
    require(importQueue.size() == 0, "a text stayed queued", input);
    return 0;
}
