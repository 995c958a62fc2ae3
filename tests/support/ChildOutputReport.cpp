#include "ChildOutputReport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

namespace testsupport {

namespace {

// A flood of lines shows its end, where a failure's cause usually is.
constexpr std::uintmax_t shownBytes = std::uintmax_t{64} * 1024;

struct RunningChild {
    ReportedChild child;
    // The test that started it; none when a suite's set-up or the test program itself did.
    const ::testing::TestInfo* test = nullptr;
    // Without a test: the suite whose set-up started it, while that suite runs; none: every test's.
    const ::testing::TestSuite* suite = nullptr;
};

std::string fileTail(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        return "(cannot be read)\n";
    }
    const auto size = static_cast<std::uintmax_t>(std::streamoff(in.tellg()));
    if (size == 0) {
        return "(empty)\n";
    }
    const std::uintmax_t shown = std::min(size, shownBytes);
    in.seekg(static_cast<std::streamoff>(size - shown));
    std::string text(static_cast<std::size_t>(shown), '\0');
    in.read(&text[0], static_cast<std::streamsize>(shown));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.empty() || text.back() != '\n') {
        text += '\n';
    }
    if (shown < size) {
        text = "(its last " + std::to_string(shown) + " of " + std::to_string(size) + " bytes)\n" + text;
    }
    return text;
}

std::string describe(const ReportedChild& child, const std::string& state) {
    std::ostringstream text;
    for (const auto& [heading, file] : child.files) {
        text << "==== " << child.program << " (pid " << child.pid << ", " << state << "): " << heading
             << " ====\n"
             << fileTail(file);
    }
    return text.str();
}

class Report : public ::testing::EmptyTestEventListener {
public:
    static Report& instance() {
        static Report* const report = install();
        return *report;
    }

    std::uint64_t started(ReportedChild child) {
        const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
        const ::testing::TestInfo* const test = unit.current_test_info();
        const ::testing::TestSuite* const suite = test == nullptr ? unit.current_test_suite() : nullptr;
        const std::lock_guard<std::mutex> lock(mutex);
        running[++lastId] = {std::move(child), test, suite};
        return lastId;
    }

    void ended(std::uint64_t id, int exitStatus) {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto found = running.find(id);
        if (found == running.end()) {
            return;
        }
        // A process that ends outside a test, at the program's end, belongs to no test's report.
        if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr) {
            endedTexts[id] = describe(found->second.child, "exit status " + std::to_string(exitStatus));
        }
        running.erase(found);
    }

    void OnTestEnd(const ::testing::TestInfo& test) override {
        const std::lock_guard<std::mutex> lock(mutex);
        if (test.result()->Failed()) {
            // In the order the processes started.
            std::map<std::uint64_t, std::string> texts = endedTexts;
            const ::testing::TestSuite* const suite =
                ::testing::UnitTest::GetInstance()->current_test_suite();
            for (const auto& [id, entry] : running) {
                if (entry.test == &test ||
                    (entry.test == nullptr && (entry.suite == nullptr || entry.suite == suite))) {
                    texts[id] = describe(entry.child, "still running");
                }
            }
            for (const auto& entry : texts) {
                std::cout << entry.second;
            }
            std::cout.flush();
        }
        endedTexts.clear();
    }

    // A program that outlives the suite whose set-up started it serves the tests after it, as a
    // display does that GTK keeps for the whole test program.
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override {
        const std::lock_guard<std::mutex> lock(mutex);
        for (auto& entry : running) {
            if (entry.second.suite == &suite) {
                entry.second.suite = nullptr;
            }
        }
    }

private:
    static Report* install() {
        auto report = std::make_unique<Report>();
        Report* const kept = report.get();
        // The test program's listeners own it from here on, until the program ends.
        ::testing::UnitTest::GetInstance()->listeners().Append(report.release());
        return kept;
    }

    std::mutex mutex;
    std::map<std::uint64_t, RunningChild> running;
    std::map<std::uint64_t, std::string> endedTexts;
    std::uint64_t lastId = 0;
};

} // namespace

std::uint64_t reportChildStarted(ReportedChild child) {
    return Report::instance().started(std::move(child));
}

void reportChildEnded(std::uint64_t id, int exitStatus) {
    Report::instance().ended(id, exitStatus);
}

} // namespace testsupport
