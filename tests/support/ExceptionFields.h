// The exception that the add-on's assertions throw: their message, and nothing else set.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GSException.hpp"

namespace testsupport {

// Succeeds when the exception holds the message and no file name, line, cause or error code.
::testing::AssertionResult onlyMessageSet(const GS::GSException& exception, const std::string& message);

} // namespace testsupport
