#include <gtest/gtest.h>

#include <stdexcept>

#include "com/ComBstr.h"
#include "com/ComError.h"
#include "runtime/Interface.h"

namespace {
constexpr GUID SomeIid = detail::ParseGuid("11111111-2222-3333-4444-555555555555");

String TakeErrorDescription(GUID* iid = nullptr) {
    Ref<IErrorInfo> info;
    if (::GetErrorInfo(0, info.Put()) != S_OK) return L"<none>";
    ComBstr text;
    info->GetDescription(text.Put());
    if (iid) info->GetGUID(iid);
    return text.ToString();
}
} // namespace

TEST(ComCall, TurnsWhatTheBodyRaisesIntoAResult) {
    struct Case {
        const char* name;
        void (*body)();
        HRESULT result;
        const wchar_t* description;
    } cases[] = {
        {"success", [] {}, S_OK, L"<none>"},
        {"exception", [] { throw Exception(L"资产编号无效"); }, E_FAIL, L"资产编号无效"},
        {"derived", [] { throw EConvertError(L"不是日期"); }, E_FAIL, L"不是日期"},
        {"com error", [] { throw EComError(L"类型库", TYPE_E_CANTLOADLIBRARY); }, TYPE_E_CANTLOADLIBRARY, L"类型库"},
        {"system error", [] { throw EOSError(L"拒绝访问", ERROR_ACCESS_DENIED); }, E_ACCESSDENIED, L"拒绝访问"},
        {"abort", [] { throw EAbort(L""); }, E_ABORT, L""},
        {"out of memory", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY, L"<none>"},
        {"foreign", [] { throw std::runtime_error("x"); }, E_UNEXPECTED, L"<none>"},
        {"not a class", [] { throw 42; }, E_UNEXPECTED, L"<none>"},
    };
    for (const Case& c : cases) {
        ::SetErrorInfo(0, nullptr);
        EXPECT_EQ(ComCall(SomeIid, c.body), c.result) << c.name;
        GUID iid = GUID_NULL;
        EXPECT_EQ(TakeErrorDescription(&iid), c.description) << c.name;
        if (FAILED(c.result) && String(c.description) != L"<none>") {
            EXPECT_TRUE(IsEqualGUID(iid, SomeIid)) << c.name;
        }
    }
}

TEST(ComCheck, RaisesWithTheCallAndTheCode) {
    EXPECT_NO_THROW(ComCheck(S_FALSE, L"x"));
    try {
        ComCheck(E_NOINTERFACE, L"取接口");
        FAIL() << "no exception";
    } catch (const EComError& e) {
        EXPECT_EQ(e.Code(), E_NOINTERFACE);
        EXPECT_EQ(e.Message().rfind(L"取接口\r\nCOM 错误 80004002", 0), 0u) << ToUtf8(e.Message());
    }
}

TEST(ComBstr, KeepsTextWholeAndMovesOwnership) {
    const String text(L"资产\0编号", 5); // an embedded zero is part of the text
    ComBstr b(text);
    EXPECT_EQ(b.Length(), 5u);
    EXPECT_EQ(b.ToString(), text);
    ComBstr moved(std::move(b));
    EXPECT_EQ(b.Get(), nullptr); // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_EQ(moved.ToString(), text);
    BSTR raw = moved.Detach();
    EXPECT_EQ(moved.Get(), nullptr);
    EXPECT_EQ(ComBstr::Adopt(raw).ToString(), text);
    EXPECT_EQ(FromBstr(nullptr), L"");
    EXPECT_EQ(ComBstr(L"").ToString(), L"");
}
