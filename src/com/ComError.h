// Errors at the COM boundary. Inside, failures are exceptions; a COM method runs its body through
// ComCall, which gives the caller an HRESULT and, for our own errors, an error object with the message.
#pragma once

#include <new>
#include <utility>

#include "runtime/Exception.h"
#include "runtime/Windows.h"

// A failed COM or automation call, with its HRESULT.
class EComError : public Exception {
public:
    EComError(String message, HRESULT code) : Exception(std::move(message)), FCode(code) {}
    HRESULT Code() const noexcept { return FCode; }

private:
    HRESULT FCode;
};

// Raises EComError when `hr` is a failure; `what` names the call.
void ComCheck(HRESULT hr, StringView what);

// The failure result that stands for `e`: the code of an EComError or EOSError, E_ABORT for EAbort,
// E_FAIL for the rest.
HRESULT ResultOf(const Exception& e) noexcept;

// Sets the thread's error object: `description` for the interface `iid`. Failures are dropped, since
// this runs while another error is being reported.
void SetComErrorInfo(const IID& iid, StringView description) noexcept;

// Runs `body` (void()) as the body of a COM method of interface `iid` and turns whatever it raises
// into the method's result: an Exception into ResultOf(e) with an error object carrying its message,
// std::bad_alloc into E_OUTOFMEMORY, anything else into E_UNEXPECTED. Nothing leaves it.
template <class F> HRESULT ComCall(const IID& iid, F&& body) noexcept {
    try {
        std::forward<F>(body)();
        return S_OK;
    } catch (const Exception& e) {
        SetComErrorInfo(iid, e.Message());
        return ResultOf(e);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

template <class F> HRESULT ComCall(F&& body) noexcept { return ComCall(GUID_NULL, std::forward<F>(body)); }
