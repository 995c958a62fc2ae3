/*
 * Checks that a GSException carries the given message and nothing else, and on failure reports
 * every field, so the test's output shows which one was set.
 */
#include "ExceptionFields.h"

namespace testsupport {

::testing::AssertionResult onlyMessageSet(const GS::GSException& exception, const std::string& message) {
    const std::string text = exception.GetMessage().ToUTF8();
    // A null file name is shown as "(null)", which also fails the check because it is not empty.
    const std::string fileName = exception.GetFileName() != nullptr ? exception.GetFileName() : "(null)";
    if (text == message && fileName.empty() && exception.GetLine() == 0 && exception.GetCause() == nullptr &&
        exception.GetID() == NoError) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "message \"" << text << "\" (expected \"" << message << "\"), file name \"" << fileName
           << "\", line " << exception.GetLine() << ", cause "
           << (exception.GetCause() != nullptr ? "set" : "none") << ", id " << exception.GetID();
}

} // namespace testsupport
