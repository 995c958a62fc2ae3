// GS::GSException: the host library's exception. It derives from
// std::exception so that the host's command boundary can catch it with any
// other exception; what() answers the message in UTF-8.
#ifndef GSROOT_GSEXCEPTION_HPP
#define GSROOT_GSEXCEPTION_HPP

#include <exception>
#include <memory>
#include <string>

#include "Definitions.hpp"
#include "UniString.hpp"

namespace GS {

// Visible across module boundaries so that a host that loads the add-on
// recognises the type when the exception reaches it.
class __attribute__((visibility("default"))) GSException : public std::exception {
public:
    GSException() = default;
    explicit GSException(const UniString& message, const char* sourceFile = nullptr, UInt32 sourceLine = 0,
                         GSErrCode id = NoError);
    GSException(const UniString& message, const char* sourceFile, UInt32 sourceLine, const GSException* cause,
                GSErrCode id);

    const UniString& GetMessage() const { return message; }
    // Empty when no source file was given.
    const char* GetFileName() const { return sourceFile.c_str(); }
    UInt32 GetLine() const { return sourceLine; }
    GSErrCode GetID() const { return id; }
    // Null when there is no cause.
    const GSException* GetCause() const { return cause.get(); }

    const char* what() const noexcept override;

private:
    UniString message;
    std::string sourceFile;
    UInt32 sourceLine = 0;
    std::shared_ptr<const GSException> cause;
    GSErrCode id = NoError;
};

} // namespace GS

#endif
