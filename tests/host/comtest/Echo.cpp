#include "Echo.h"

#include "com/ComBstr.h"
#include "runtime/Format.h"

HRESULT TEcho::Greet(BSTR name, BSTR* result) {
    return Call([&] { *result = ComBstr(FGreeting + FromBstr(name) + L"！").Detach(); });
}

HRESULT TEcho::get_Greeting(BSTR* value) {
    return Call([&] { *value = ComBstr(FGreeting).Detach(); });
}

HRESULT TEcho::put_Greeting(BSTR value) {
    return Call([&] { FGreeting = FromBstr(value); });
}

HRESULT TEcho::Check(BSTR code) {
    return Call([&] { throw Exception(Format(L"资产编号〖%s〗无效", FromBstr(code))); });
}

HRESULT TEcho::get_Length(BSTR text, LONG* value) {
    return Call([&] { *value = LONG(::SysStringLen(text)); });
}
