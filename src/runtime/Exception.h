// The exception classes. Every error that our code raises is an Exception with a message for the user;
// a boundary (COM method, export, window procedure, callback) turns it into that boundary's answer.
#pragma once

#include <exception>
#include <string>

#include "runtime/String.h"

class Exception : public std::exception {
public:
    explicit Exception(String message) : FMessage(std::move(message)) {}
    const String& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override;

private:
    String FMessage;
    mutable std::string FWhat; // UTF-8 form, made on demand
};

// Declares an exception class that only adds its name to the hierarchy.
#define VT_EXCEPTION(Name, Base)                                                                                       \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        using Base::Base;                                                                                              \
    }

VT_EXCEPTION(EConvertError, Exception);
VT_EXCEPTION(EStreamError, Exception);
VT_EXCEPTION(EReadError, EStreamError);
VT_EXCEPTION(EWriteError, EStreamError);
VT_EXCEPTION(EListError, Exception);
VT_EXCEPTION(EOutOfMemory, Exception);
VT_EXCEPTION(EAbort, Exception); // a silent stop: shown to nobody

// A failed internal invariant. It carries the module and line and never aborts the host.
class EAssertionFailed : public Exception {
public:
    EAssertionFailed(const char* expression, const char* file, int line);
};

// A failed system call: the call's description, the error number and the system's text for it.
class EOSError : public Exception {
public:
    EOSError(String message, unsigned long code) : Exception(std::move(message)), FErrorCode(code) {}
    unsigned long ErrorCode() const noexcept { return FErrorCode; }

private:
    unsigned long FErrorCode;
};

// The system's text for an error number, without the trailing line break.
String SysErrorMessage(unsigned long code);
// Raises EOSError for GetLastError(), prefixed by `what`.
[[noreturn]] void RaiseLastOSError(StringView what = {});

#define VT_ASSERT(expression) ((expression) ? void(0) : throw EAssertionFailed(#expression, __FILE__, __LINE__))
