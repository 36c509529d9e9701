#include "com/ComError.h"

#include "runtime/Format.h"
#include "runtime/Interface.h"

void ComCheck(HRESULT hr, StringView what) {
    if (SUCCEEDED(hr)) return;
    String message(what);
    if (!message.empty()) message += L"\r\n";
    message += Format(L"COM 错误 %08X：%s", unsigned(hr), SysErrorMessage(unsigned(hr)));
    throw EComError(std::move(message), hr);
}

HRESULT ResultOf(const Exception& e) noexcept {
    HRESULT hr = E_FAIL;
    if (auto* com = dynamic_cast<const EComError*>(&e))
        hr = com->Code();
    else if (auto* os = dynamic_cast<const EOSError*>(&e))
        hr = HRESULT_FROM_WIN32(os->ErrorCode());
    else if (dynamic_cast<const EAbort*>(&e))
        hr = E_ABORT;
    return FAILED(hr) ? hr : E_FAIL;
}

void SetComErrorInfo(const IID& iid, StringView description) noexcept {
    Ref<ICreateErrorInfo> create;
    if (FAILED(::CreateErrorInfo(create.Put()))) return;
    create->SetGUID(iid);
    // The description travels as a zero-terminated copy; an allocation failure leaves it empty.
    try {
        const String text(description);
        create->SetDescription(const_cast<wchar_t*>(text.c_str()));
    } catch (...) {
    }
    if (const Ref<IErrorInfo> info = create.As<IErrorInfo>()) ::SetErrorInfo(0, info.Get());
}
