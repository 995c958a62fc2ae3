// Add-on commands: posted from any thread, run on the main thread, followed
// by the completion callback with the handler's result.
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "APIErrors.h"
#include "InProcessAddon.h"
#include "Memory.hpp"

using namespace hosttest;

namespace {

constexpr GSType importCommand = 0x494D50; // 'IMP'
constexpr GSType countCommand = 0x434E54;  // 'CNT'

// Handlers and the completion callback have fixed signatures with no user context, so they reach
// this record through the global pointer below. Events are guarded by the mutex. The callback
// count is atomic because runUntilCallbacks polls it while the loop runs.
struct Trace {
    std::mutex mutex;
    std::vector<std::string> events;
    std::thread::id handlerThread;
    std::thread::id callbackThread;
    GSErrCode callbackCode = NoError;
    std::atomic<int> callbacks{0};

    void add(const std::string& event) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(event);
    }
};
// Set by the fixture constructor and cleared by its destructor, so handlers may only run while a
// CommandsTest exists.
Trace* trace = nullptr;

// Returns 42 rather than NoError so the tests can see that the completion callback receives the
// handler's own result. params points to a NUL-terminated text when the poster gave one.
GSErrCode ImportHandler(GSHandle params, GSPtr, bool) {
    trace->handlerThread = std::this_thread::get_id();
    trace->add(params != nullptr ? "import handler " + std::string(*params) : "import handler");
    return 42;
}

GSErrCode CountHandler(GSHandle, GSPtr, bool) {
    trace->add("count handler");
    return NoError;
}

// Records where the callback ran and which code it got, and increments the counter last. By the
// time runUntilCallbacks sees the new count, the other fields are already written.
void Completion(GSHandle*, GSPtr, GSErrCode returnCode) {
    trace->callbackThread = std::this_thread::get_id();
    trace->callbackCode = returnCode;
    trace->add("callback " + std::to_string(returnCode));
    ++trace->callbacks;
}

class CommandsTest : public BoundHostTest {
protected:
    // trace is set before the handlers are installed. Both commands are installed at version 1,
    // which the version checks below rely on.
    CommandsTest() {
        trace = &log;
        EXPECT_EQ(ACAPI_Install_ModulCommandHandler(importCommand, 1, ImportHandler), NoError);
        EXPECT_EQ(ACAPI_Install_ModulCommandHandler(countCommand, 1, CountHandler), NoError);
    }
    ~CommandsTest() override { trace = nullptr; }

    // Runs the loop until n callbacks came, within a deadline.
    bool runUntilCallbacks(int n) {
        // The loop is stepped in 10 ms slices until n callbacks arrive or 5 seconds pass. The
        // answer is whether the count was reached, so a hang fails the test instead of blocking
        // it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (log.callbacks.load() < n && std::chrono::steady_clock::now() < deadline) {
            host.runFor(0.01);
        }
        return log.callbacks.load() >= n;
    }

    Trace log;
    API_ModulID self = testModule();
};

// The post happens on a second thread, but the handler and the callback must both run on the
// thread that drives host.runFor, which here is the test's own thread.
TEST_F(CommandsTest, ACommandPostedFromAnotherThreadRunsOnTheMainThreadThenItsCallback) {
    GSErrCode posted = APIERR_GENERAL;
    std::thread network([&] {
        // The parameters go over to the host with the command; it releases them.
        GSHandle params = BMAllocateHandle(3, ALLOCATE_CLEAR, 0);
        std::memcpy(*params, "ab", 3);
        posted = ACAPI_Command_CallFromEventLoop(&self, importCommand, 1, params, false, Completion);
    });
    network.join();
    ASSERT_EQ(posted, NoError);
    // Reading without the lock is fine here because the posting thread has already been joined.
    EXPECT_TRUE(log.events.empty()); // nothing runs before the loop does

    ASSERT_TRUE(runUntilCallbacks(1));
    EXPECT_EQ(log.events, (std::vector<std::string>{"import handler ab", "callback 42"}));
    EXPECT_EQ(log.handlerThread, std::this_thread::get_id());
    EXPECT_EQ(log.callbackThread, std::this_thread::get_id());
    EXPECT_EQ(log.callbackCode, 42);
}

// With i = 0, 1, 2 the posts are import, count, import. The expected events pair each handler with
// its callback before the next handler starts, so commands run one at a time in posting order.
TEST_F(CommandsTest, CommandsRunOneAtATimeInPostingOrder) {
    std::thread network([&] {
        for (int i = 0; i < 3; ++i) {
            ACAPI_Command_CallFromEventLoop(&self, i % 2 == 0 ? importCommand : countCommand, 1, nullptr,
                                            false, Completion);
        }
    });
    network.join();
    ASSERT_TRUE(runUntilCallbacks(3));
    EXPECT_EQ(log.events, (std::vector<std::string>{"import handler", "callback 42", "count handler",
                                                    "callback 0", "import handler", "callback 42"}));
}

// Cases: an installed command at its version, the same command at an uninstalled version, a
// command that was never installed, an unknown module id, and a null module pointer. Each maps to
// its own error code.
TEST_F(CommandsTest, CommandTestAnswersWhetherThatHandlerIsInstalled) {
    const API_ModulID stranger{1, 2};
    struct Case {
        const API_ModulID* module;
        GSType command;
        Int32 version;
        GSErrCode expected;
    } cases[] = {
        {&self, importCommand, 1, NoError},
        {&self, countCommand, 1, NoError},
        {&self, importCommand, 2, APIERR_MODULCMDVERSNOTSUPPORTED},
        {&self, 0x41424344, 4, APIERR_MODULCMDNOTSUPPORTED},
        {&stranger, importCommand, 1, APIERR_MODULNOTINSTALLED},
        {nullptr, importCommand, 1, APIERR_BADPARS},
    };
    for (const Case& c : cases) {
        GSErrCode answer = APIERR_GENERAL;
        // ACAPI_Command_Test is asked from another thread and still answers normally, unlike the
        // main-thread call refused at the end of this file.
        std::thread network([&] { answer = ACAPI_Command_Test(c.module, c.command, c.version); });
        network.join();
        EXPECT_EQ(answer, c.expected) << std::hex << c.command << " v" << c.version;
    }
}

// A version with no installed handler is refused at posting time, so nothing reaches the queue.
TEST_F(CommandsTest, ACommandWithoutAHandlerIsNotPosted) {
    EXPECT_EQ(ACAPI_Command_CallFromEventLoop(&self, importCommand, 7, nullptr, false, Completion),
              APIERR_MODULCMDVERSNOTSUPPORTED);
    EXPECT_EQ(host.eventLoop().pending(), 0u);
}

// runUntilIdle returns true once the queue is drained, including the callback. A second call with
// nothing queued also returns true straight away.
TEST_F(CommandsTest, IdleComesBackWhenNothingIsPending) {
    ASSERT_EQ(ACAPI_Command_CallFromEventLoop(&self, countCommand, 1, nullptr, false, Completion), NoError);
    EXPECT_TRUE(host.runUntilIdle(5.0));
    EXPECT_EQ(log.callbacks.load(), 1);
    EXPECT_TRUE(host.runUntilIdle(5.0));
}

// An attribute query made off the main thread is expected to answer APIERR_GENERAL rather than
// touch the project.
TEST_F(CommandsTest, MainThreadCallsFromAnotherThreadAreRefused) {
    GSErrCode answer = NoError;
    std::thread other([&] {
        API_AttributeIndex count = 0;
        answer = ACAPI_Attribute_GetNum(API_BuildingMaterialID, &count);
    });
    other.join();
    EXPECT_EQ(answer, APIERR_GENERAL);
}

} // namespace
