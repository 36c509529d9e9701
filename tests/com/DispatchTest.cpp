// Dispatch through the type library, on the test library loaded in this process (its class objects
// are asked for directly, so no registration is needed).
#include <gtest/gtest.h>

#include "runtime/Handle.h"
#include "runtime/Interface.h"
#include "runtime/Variant.h"
#include "support/Files.h"

namespace {
constexpr CLSID EchoClsid = detail::ParseGuid("0DBE9D7B-1944-469D-9B5B-E5E8DB59641A");
constexpr IID EchoIid = detail::ParseGuid("5C89EE63-6DE2-4773-A3B5-B78415EB0401");

template <class... T> std::vector<TVariant> MakeArgs(T... values) {
    std::vector<TVariant> args;
    (args.emplace_back(values), ...);
    return args;
}

class DispatchTest : public testing::Test {
protected:
    void SetUp() override {
        ::CoInitialize(nullptr);
        FLibrary.Reset(::LoadLibraryW(BuiltFile(L"comtest.dll").c_str()));
        ASSERT_TRUE(FLibrary) << "comtest.dll not found in the build's bin folder";
        auto getClassObject = reinterpret_cast<HRESULT(WINAPI*)(REFCLSID, REFIID, void**)>(
            ::GetProcAddress(FLibrary.Get(), "DllGetClassObject"));
        Ref<IClassFactory> factory;
        ASSERT_EQ(getClassObject(EchoClsid, IID_IClassFactory, factory.PutVoid()), S_OK);
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, FEcho.PutVoid()), S_OK);
    }
    void TearDown() override {
        FEcho.Reset();
        auto canUnload = reinterpret_cast<HRESULT(WINAPI*)()>(::GetProcAddress(FLibrary.Get(), "DllCanUnloadNow"));
        EXPECT_EQ(canUnload(), S_OK);
        FLibrary.Reset();
        ::CoUninitialize();
    }

    DISPID IdOf(const wchar_t* name) {
        DISPID id = DISPID_UNKNOWN;
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        EXPECT_EQ(FEcho->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK) << ToUtf8(name);
        return id;
    }
    // Calls `name` with `args` (in their natural order) and returns the call's result.
    HRESULT Call(const wchar_t* name, WORD flags, std::vector<TVariant> args, TVariant* result = nullptr,
                 EXCEPINFO* exception = nullptr) {
        std::vector<VARIANT> reversed;
        for (auto a = args.rbegin(); a != args.rend(); ++a) reversed.push_back(a->Get());
        DISPID put = DISPID_PROPERTYPUT;
        DISPPARAMS params{reversed.data(), flags == DISPATCH_PROPERTYPUT ? &put : nullptr, UINT(reversed.size()),
                          flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
        UINT argError = 0;
        return FEcho->Invoke(IdOf(name), IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                             result ? result->Put() : nullptr, exception, &argError);
    }

    UniqueModule FLibrary;
    Ref<IDispatch> FEcho;
};
} // namespace

TEST_F(DispatchTest, CallsMethodsAndPropertiesWithChineseText) {
    TVariant result;
    ASSERT_EQ(Call(L"Greet", DISPATCH_METHOD, MakeArgs(L"资产"), &result), S_OK);
    EXPECT_EQ(result.ToString(), L"你好，资产！");
    ASSERT_EQ(Call(L"Greeting", DISPATCH_PROPERTYPUT, MakeArgs(L"欢迎，")), S_OK);
    ASSERT_EQ(Call(L"Greeting", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(result.ToString(), L"欢迎，");
    // Arguments are converted through the type library: a number where text is wanted.
    ASSERT_EQ(Call(L"Greet", DISPATCH_METHOD | DISPATCH_PROPERTYGET, MakeArgs(int32_t(7)), &result), S_OK);
    EXPECT_EQ(result.ToString(), L"欢迎，7！");

    DISPID id = 0;
    LPOLESTR unknown[] = {const_cast<LPOLESTR>(L"NoSuchMethod")};
    EXPECT_EQ(FEcho->GetIDsOfNames(IID_NULL, unknown, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(Call(L"Greet", DISPATCH_METHOD, {}, &result), DISP_E_BADPARAMCOUNT);
}

TEST_F(DispatchTest, AnErrorReachesTheCallerWithItsMessage) {
    EXCEPINFO exception{};
    EXPECT_EQ(Call(L"Check", DISPATCH_METHOD, MakeArgs(L"A-01"), nullptr, &exception), DISP_E_EXCEPTION);
    EXPECT_EQ(exception.scode, E_FAIL);
    EXPECT_STREQ(exception.bstrDescription, L"资产编号〖A-01〗无效");
    ::SysFreeString(exception.bstrDescription);
    ::SysFreeString(exception.bstrSource);
    ::SysFreeString(exception.bstrHelpFile);

    Ref<ISupportErrorInfo> support = Ref<IDispatch>(FEcho).As<ISupportErrorInfo>();
    ASSERT_TRUE(support);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(EchoIid), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IPersist), S_FALSE);
}

TEST_F(DispatchTest, DescribesItselfFromTheTypeLibrary) {
    UINT count = 0;
    EXPECT_EQ(FEcho->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    Ref<ITypeInfo> info;
    EXPECT_EQ(FEcho->GetTypeInfo(1, 0, info.Put()), DISP_E_BADINDEX);
    ASSERT_EQ(FEcho->GetTypeInfo(0, 0, info.Put()), S_OK);
    TYPEATTR* attr = nullptr;
    info->GetTypeAttr(&attr);
    EXPECT_TRUE(IsEqualGUID(attr->guid, EchoIid));
    info->ReleaseTypeAttr(attr);

    Ref<IProvideClassInfo> provide = Ref<IDispatch>(FEcho).As<IProvideClassInfo>();
    ASSERT_TRUE(provide);
    ASSERT_EQ(provide->GetClassInfo(info.Put()), S_OK);
    info->GetTypeAttr(&attr);
    EXPECT_TRUE(IsEqualGUID(attr->guid, EchoClsid));
    EXPECT_EQ(attr->typekind, TKIND_COCLASS);
    info->ReleaseTypeAttr(attr);
    info.Reset();
    EXPECT_TRUE(Ref<IDispatch>(FEcho).As<IUnknown>());
}
