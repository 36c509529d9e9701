#include <gtest/gtest.h>

#include "com/ComError.h"
#include "com/Registration.h"
#include "com/Server.h"
#include "runtime/Handle.h"

namespace {
constexpr CLSID TestClsid = detail::ParseGuid("8E1B7C40-3C55-4D7A-9C51-0A2F4B6E9D01");
constexpr CLSID OtherClsid = detail::ParseGuid("8E1B7C40-3C55-4D7A-9C51-0A2F4B6E9D02");

// A plain object of the module; IPersist only gives it an interface with an identity.
class TPersistObject : public ComObject<IPersist>, private TModuleObject {
public:
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override {
        *clsid = TestClsid;
        return S_OK;
    }
};

int starts = 0, stops = 0;
bool startFails = false;
void Start() {
    if (startFails) throw Exception(L"启动失败");
    ++starts;
}
void Stop() { ++stops; }

Ref<IUnknown> FailingCreator() { throw Exception(L"不能创建对象"); }

constexpr TComClass Classes[] = {
    {TestClsid, L"VtComTest.Object.1", L"VtComTest.Object", L"测试对象", TThreadingModel::Apartment,
     &CreateComObject<TPersistObject>},
    {OtherClsid, nullptr, nullptr, L"Failing", TThreadingModel::Both, &FailingCreator,
     ClassFlags::Control | ClassFlags::SafeForScripting, OLEMISC_ACTSLIKELABEL | OLEMISC_SIMPLEFRAME, 2},
};

Ref<IClassFactory> FactoryOf(TComServer& server, const CLSID& clsid) {
    Ref<IClassFactory> factory;
    EXPECT_EQ(server.GetClassObject(clsid, IID_IClassFactory, factory.PutVoid()), S_OK);
    return factory;
}
} // namespace

TEST(ComServer, StartsOnceBeforeTheFirstClassObject) {
    TComServer server(Classes, &Start);
    starts = 0;
    startFails = true;
    Ref<IClassFactory> factory;
    EXPECT_EQ(server.GetClassObject(TestClsid, IID_IClassFactory, factory.PutVoid()), E_FAIL);
    EXPECT_FALSE(factory);
    startFails = false;
    EXPECT_TRUE(FactoryOf(server, TestClsid));
    EXPECT_TRUE(FactoryOf(server, OtherClsid));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(server.GetClassObject(GUID_NULL, IID_IClassFactory, factory.PutVoid()), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(server.GetClassObject(TestClsid, IID_IClassFactory, nullptr), E_POINTER);
}

TEST(ComServer, LocksAndLiveObjectsKeepTheModuleLoaded) {
    TComServer server(Classes);
    ASSERT_EQ(server.CanUnloadNow(), S_OK);
    Ref<IClassFactory> factory = FactoryOf(server, TestClsid);
    EXPECT_EQ(server.CanUnloadNow(), S_FALSE); // the class object itself counts

    Ref<IPersist> object;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IPersist, object.PutVoid()), S_OK);
    CLSID clsid{};
    object->GetClassID(&clsid);
    EXPECT_TRUE(IsEqualCLSID(clsid, TestClsid));
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory.Reset();
    object.Reset();
    EXPECT_EQ(server.CanUnloadNow(), S_FALSE);
    EXPECT_EQ(ComModule::LockCount(), 1);
    FactoryOf(server, TestClsid)->LockServer(FALSE);
    EXPECT_EQ(server.CanUnloadNow(), S_OK);
}

// The library ends when it agrees to unload, and only after a start; the next class object starts it
// again, and a plain export's object starts it as well.
TEST(ComServer, EndsWhenItAgreesToUnloadAndStartsAgainWhenAsked) {
    TComServer server(Classes, &Start, &Stop);
    starts = stops = 0;
    EXPECT_EQ(server.CanUnloadNow(), S_OK);
    EXPECT_EQ(stops, 0); // never started
    Ref<IClassFactory> factory = FactoryOf(server, TestClsid);
    Ref<IPersist> object;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IPersist, object.PutVoid()), S_OK);
    factory.Reset();
    EXPECT_EQ(server.CanUnloadNow(), S_FALSE);
    EXPECT_EQ(stops, 0);
    object.Reset();
    EXPECT_EQ(server.CanUnloadNow(), S_OK);
    EXPECT_EQ(server.CanUnloadNow(), S_OK);
    EXPECT_EQ(stops, 1);

    EXPECT_TRUE(FactoryOf(server, TestClsid));
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(server.CanUnloadNow(), S_OK);
    server.Start();
    server.Start();
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(server.CanUnloadNow(), S_OK);
    EXPECT_EQ(stops, 3);

    // Without an end, the start-up runs once however often the library agrees to unload.
    TComServer endless(Classes, &Start);
    EXPECT_TRUE(FactoryOf(endless, TestClsid));
    EXPECT_EQ(endless.CanUnloadNow(), S_OK);
    EXPECT_TRUE(FactoryOf(endless, TestClsid));
    EXPECT_EQ(starts, 4);
}

TEST(ComServer, FactoryRefusesWhatItCannotDo) {
    TComServer server(Classes);
    Ref<IClassFactory> factory = FactoryOf(server, TestClsid);
    Ref<IUnknown> object;
    EXPECT_EQ(factory->CreateInstance(factory.Get(), IID_IUnknown, object.PutVoid()), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, object.PutVoid()), E_NOINTERFACE);
    EXPECT_FALSE(object);

    ::SetErrorInfo(0, nullptr);
    EXPECT_EQ(FactoryOf(server, OtherClsid)->CreateInstance(nullptr, IID_IUnknown, object.PutVoid()), E_FAIL);
    Ref<IErrorInfo> info;
    ASSERT_EQ(::GetErrorInfo(0, info.Put()), S_OK);
    BSTR text = nullptr;
    info->GetDescription(&text);
    EXPECT_STREQ(text, L"不能创建对象");
    ::SysFreeString(text);
    factory.Reset();
    EXPECT_EQ(server.CanUnloadNow(), S_OK);
}

namespace {
bool KeyExists(const String& key) {
    UniqueKey k;
    return ::RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, k.Put()) == ERROR_SUCCESS;
}

String Value(const String& key, const wchar_t* name = nullptr) {
    wchar_t buffer[512];
    DWORD size = sizeof buffer;
    if (::RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return L"<missing>";
    return buffer;
}
} // namespace

TEST(Registration, ControlsGetTheirKeysAndTheTypeLibrary) {
    const auto entries = ClassEntries(Classes[1], L"C:\\库\\server.dll", TTypeLibId{TestClsid, 1, 2});
    auto value = [&](const String& key) -> String {
        for (const TRegEntry& e : entries)
            if (e.Key == L"CLSID\\" + GuidText(OtherClsid) + key && e.Name.empty()) return e.Value.value_or(L"<none>");
        return L"<missing>";
    };
    EXPECT_EQ(value(L""), L"Failing");
    EXPECT_EQ(value(L"\\Control"), L"<none>");
    EXPECT_EQ(value(L"\\MiscStatus"), L"73728");
    EXPECT_EQ(value(L"\\ToolboxBitmap32"), L"C:\\库\\server.dll, 2");
    EXPECT_EQ(value(L"\\TypeLib"), GuidText(TestClsid));
    EXPECT_EQ(value(L"\\Version"), L"1.2");
    EXPECT_EQ(value(L"\\Implemented Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}"), L"<none>");
    EXPECT_EQ(value(L"\\Implemented Categories\\{7DD95802-9882-11CF-9FA9-00AA006C42C4}"), L"<missing>");
    EXPECT_EQ(value(L"\\Insertable"), L"<missing>");
    EXPECT_EQ(value(L"\\ProgID"), L"<missing>");
    // Every key is listed after its parent, so that removal in reverse order takes children first.
    for (size_t i = 1; i < entries.size(); ++i) {
        const String& key = entries[i].Key;
        const auto slash = key.rfind(L'\\');
        const String parent = key.substr(0, slash);
        bool listed = parent == L"CLSID" || slash == String::npos;
        for (size_t j = 0; j < i && !listed; ++j) listed = entries[j].Key == parent || entries[j].Key == key;
        EXPECT_TRUE(listed) << ToUtf8(key);
    }
}

TEST(Registration, WritesTheClassesAndTakesBackOnlyWhatItWrote) {
    const String path = ComModule::FileName();
    const String plain = L"CLSID\\" + GuidText(TestClsid), control = L"CLSID\\" + GuidText(OtherClsid);
    // The test program carries no type library: its classes get no TypeLib or Version keys.
    RegisterServer(Classes, path);
    EXPECT_EQ(Value(plain), L"测试对象");
    EXPECT_EQ(Value(plain + L"\\InprocServer32"), path);
    EXPECT_EQ(Value(plain + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
    EXPECT_EQ(Value(plain + L"\\ProgID"), L"VtComTest.Object.1");
    EXPECT_EQ(Value(plain + L"\\VersionIndependentProgID"), L"VtComTest.Object");
    EXPECT_FALSE(KeyExists(plain + L"\\TypeLib"));
    EXPECT_FALSE(KeyExists(plain + L"\\Control"));
    EXPECT_EQ(Value(L"VtComTest.Object.1"), L"测试对象");
    EXPECT_EQ(Value(L"VtComTest.Object.1\\CLSID"), GuidText(TestClsid));
    EXPECT_EQ(Value(L"VtComTest.Object\\CLSID"), GuidText(TestClsid));
    EXPECT_EQ(Value(L"VtComTest.Object\\CurVer"), L"VtComTest.Object.1");
    EXPECT_EQ(Value(control + L"\\InprocServer32", L"ThreadingModel"), L"Both");
    EXPECT_TRUE(KeyExists(control + L"\\Control"));
    EXPECT_TRUE(KeyExists(control + L"\\Implemented Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}"));

    // Someone else's key below ours stays, and so does the key that holds it.
    WriteEntries(std::vector<TRegEntry>{{plain + L"\\Foreign", {}, String(L"x")}});
    UnregisterServer(Classes, path);
    EXPECT_EQ(Value(plain + L"\\Foreign"), L"x");
    EXPECT_FALSE(KeyExists(plain + L"\\InprocServer32"));
    EXPECT_FALSE(KeyExists(plain + L"\\ProgID"));
    EXPECT_FALSE(KeyExists(L"VtComTest.Object.1"));
    EXPECT_FALSE(KeyExists(L"VtComTest.Object"));
    EXPECT_FALSE(KeyExists(control));
    UnregisterServer(Classes, path); // a second time is no error

    ::RegDeleteKeyW(HKEY_CLASSES_ROOT, (plain + L"\\Foreign").c_str());
    ::RegDeleteKeyW(HKEY_CLASSES_ROOT, plain.c_str());
}

TEST(Registration, AFailedRegistrationTakesBackWhatItWrote) {
    // A registry key name is at most 255 characters: the second class cannot be written.
    static const String tooLong(300, L'x');
    const TComClass classes[] = {Classes[0], {OtherClsid, tooLong.c_str(), nullptr, L"坏", TThreadingModel::Apartment}};
    EXPECT_THROW(RegisterServer(classes, ComModule::FileName()), EOSError);
    EXPECT_FALSE(KeyExists(L"CLSID\\" + GuidText(TestClsid)));
    EXPECT_FALSE(KeyExists(L"VtComTest.Object.1"));
    EXPECT_FALSE(KeyExists(L"CLSID\\" + GuidText(OtherClsid)));
}
