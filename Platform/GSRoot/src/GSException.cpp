/*
 * Builds exceptions whose cause is deep-copied into shared ownership, so the caller's cause object
 * may go away; copies of an exception share that cause.
 */
#include "GSException.hpp"

namespace GS {

GSException::GSException(const UniString& message, const char* sourceFile, UInt32 sourceLine, GSErrCode id)
    : GSException(message, sourceFile, sourceLine, nullptr, id) {}

GSException::GSException(const UniString& message, const char* sourceFile, UInt32 sourceLine,
                         const GSException* cause, GSErrCode id)
    : message(message), sourceFile(sourceFile != nullptr ? sourceFile : ""), sourceLine(sourceLine),
      cause(cause != nullptr ? std::make_shared<const GSException>(*cause) : nullptr), id(id) {}

// Points into the message's storage, valid as long as this exception lives.
const char* GSException::what() const noexcept {
    return message.ToUTF8().c_str();
}

} // namespace GS
