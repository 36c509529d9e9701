// The control's registration and its registered type library: identities, DISPIDs and slot order.
#include <gtest/gtest.h>

#include <objsafe.h>

#include <vector>

#include "OcxHost.h"
#include "support/DialogWatcher.h"

namespace {
// Registers the control once for the program, through its own export, and takes the registration back.
class TOcxEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // The containers need OLE and not just COM. SUCCEEDED also accepts S_FALSE, which means
        // that the thread was initialized before.
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        HMODULE library = ::LoadLibraryW(OcxPath().c_str());
        ASSERT_TRUE(library) << "VanteronOCX.ocx not found";
        // The registry entries written by this export are what LoadRegTypeLib, CLSIDFromProgID and
        // CoCreateInstance look up in the tests, so it has to run before them all.
        auto reg = reinterpret_cast<HRESULT(WINAPI*)()>(::GetProcAddress(library, "DllRegisterServer"));
        ASSERT_TRUE(reg);
        ASSERT_EQ(reg(), S_OK);
        ::FreeLibrary(library);
        // This library is kept loaded: AtlAxWinInit registers the AtlAxWin window class out of it,
        // and THostWindow::Control looks it up by GetModuleHandleW.
        HMODULE atl = ::LoadLibraryW(L"atl.dll");
        ASSERT_TRUE(atl);
        ASSERT_TRUE(reinterpret_cast<BOOL(WINAPI*)()>(::GetProcAddress(atl, "AtlAxWinInit"))());
    }
    void TearDown() override {
        // SetUp let its own handle go, so the library is loaded again to reach the export that
        // removes the registration. If it can't be loaded, only that step is skipped and OLE is
        // still closed.
        if (HMODULE library = ::LoadLibraryW(OcxPath().c_str())) {
            reinterpret_cast<HRESULT(WINAPI*)()>(::GetProcAddress(library, "DllUnregisterServer"))();
            ::FreeLibrary(library);
        }
        ::OleUninitialize();
    }
};
// The call runs during static initialization, before the tests start, and GoogleTest takes
// ownership of the object. The variable exists only to make that call happen.
[[maybe_unused]] testing::Environment* const Environment = testing::AddGlobalTestEnvironment(new TOcxEnvironment);

// One function entry of an interface. A readable and writable property takes two entries with the
// same Id, told apart by Kind; Font has a third for assignment by reference.
struct TSlot {
    const wchar_t* Name;
    MEMBERID Id;
    INVOKEKIND Kind;
};
constexpr INVOKEKIND Get = INVOKE_PROPERTYGET, Put = INVOKE_PROPERTYPUT, PutRef = INVOKE_PROPERTYPUTREF,
                     Method = INVOKE_FUNC;

// Every slot of the dual interface after those of IDispatch, in order.
const std::vector<TSlot> ViewSlots = {
    {L"Visible", 0xC9, Get},
    {L"Visible", 0xC9, Put},
    {L"AutoScroll", 0xCA, Get},
    {L"AutoScroll", 0xCA, Put},
    {L"AutoSize", 0xCB, Get},
    {L"AutoSize", 0xCB, Put},
    {L"AxBorderStyle", 0xCC, Get},
    {L"AxBorderStyle", 0xCC, Put},
    {L"Caption", -518, Get},
    {L"Caption", -518, Put},
    {L"Color", -501, Get},
    {L"Color", -501, Put},
    {L"Font", -512, Get},
    {L"Font", -512, Put},
    {L"Font", -512, PutRef},
    {L"KeyPreview", 0xCD, Get},
    {L"KeyPreview", 0xCD, Put},
    {L"PixelsPerInch", 0xCE, Get},
    {L"PixelsPerInch", 0xCE, Put},
    {L"PrintScale", 0xCF, Get},
    {L"PrintScale", 0xCF, Put},
    {L"Scaled", 0xD0, Get},
    {L"Scaled", 0xD0, Put},
    {L"Active", 0xD1, Get},
    {L"DropTarget", 0xD2, Get},
    {L"DropTarget", 0xD2, Put},
    {L"HelpFile", 0xD3, Get},
    {L"HelpFile", 0xD3, Put},
    {L"PopupMode", 0xD4, Get},
    {L"PopupMode", 0xD4, Put},
    {L"ScreenSnap", 0xD5, Get},
    {L"ScreenSnap", 0xD5, Put},
    {L"SnapBuffer", 0xD6, Get},
    {L"SnapBuffer", 0xD6, Put},
    {L"DockSite", 0xD7, Get},
    {L"DockSite", 0xD7, Put},
    {L"DoubleBuffered", 0xD8, Get},
    {L"DoubleBuffered", 0xD8, Put},
    {L"AlignDisabled", 0xD9, Get},
    {L"MouseInClient", 0xDA, Get},
    {L"VisibleDockClientCount", 0xDB, Get},
    {L"ParentDoubleBuffered", 0xDC, Get},
    {L"ParentDoubleBuffered", 0xDC, Put},
    {L"UseDockManager", 0xDD, Get},
    {L"UseDockManager", 0xDD, Put},
    {L"Enabled", -514, Get},
    {L"Enabled", -514, Put},
    {L"ExplicitLeft", 0xDE, Get},
    {L"ExplicitTop", 0xDF, Get},
    {L"ExplicitWidth", 0xE0, Get},
    {L"ExplicitHeight", 0xE1, Get},
    {L"AlignWithMargins", 0xE2, Get},
    {L"AlignWithMargins", 0xE2, Put},
    {L"ParentCustomHint", 0xE3, Get},
    {L"ParentCustomHint", 0xE3, Put},
    {L"DoSetStructure", 0xE4, Method},
    {L"DoSetBasedata", 0xE5, Method},
    {L"DoOpenFile", 0xE6, Method},
    {L"DoSaveFile", 0xE7, Method},
    {L"DoSetInstruction", 0xE8, Method},
    {L"DoSetColumnOrder", 0xEA, Method},
    {L"DoVerify", 0xEB, Method},
    {L"DoImport", 0xEC, Method},
    {L"DoDelete", 0xED, Method},
    {L"DoExportMsg", 0xE9, Method},
    {L"DoSetTemplateSets", 0xEE, Method},
    {L"DoSetSysParams", 0xEF, Method},
};

// The ids start at 0xC9 here as they do in ViewSlots. That is no clash, since a DISPID has to be
// unique only within its own interface.
const std::vector<TSlot> EventSlots = {
    {L"OnActivate", 0xC9, Method}, {L"OnClick", 0xCA, Method},      {L"OnCreate", 0xCB, Method},
    {L"OnDblClick", 0xCC, Method}, {L"OnDestroy", 0xCD, Method},    {L"OnDeactivate", 0xCE, Method},
    {L"OnKeyPress", 0xCF, Method}, {L"OnMouseEnter", 0xD0, Method}, {L"OnMouseLeave", 0xD1, Method},
    {L"OnPaint", 0xD2, Method},
};

// Gives the name of one member, or the name of the type itself for MEMBERID_NIL. The null pointers
// are for the texts that aren't wanted.
String MemberName(ITypeInfo* info, MEMBERID id) {
    // Starting from null makes a failed lookup come out as an empty string, which then fails the
    // comparison in the test; SysFreeString accepts null too.
    BSTR name = nullptr;
    info->GetDocumentation(id, &name, nullptr, nullptr, nullptr);
    String text = name ? String(name) : String();
    ::SysFreeString(name);
    return text;
}

String HelpString(ITypeInfo* info) {
    BSTR help = nullptr;
    info->GetDocumentation(MEMBERID_NIL, nullptr, &help, nullptr, nullptr);
    String text = help ? String(help) : String();
    ::SysFreeString(help);
    return text;
}

// The slots of an interface as the type library lists them; for a vtable interface, also the offsets.
std::vector<TSlot> SlotsOf(ITypeInfo* info, std::vector<int>* offsets = nullptr) {
    // The type info lends out TYPEATTR and FUNCDESC, and each must be handed back to it. The plain
    // values are therefore copied into the slots before the release.
    TYPEATTR* attr = nullptr;
    info->GetTypeAttr(&attr);
    std::vector<TSlot> slots;
    std::vector<String> names;
    for (UINT i = 0; i < attr->cFuncs; ++i) {
        FUNCDESC* f = nullptr;
        info->GetFuncDesc(i, &f);
        // The name stays null because a TSlot only points at text and the BSTR from the type
        // library would not outlive this function. ExpectSlots looks names up by id instead.
        slots.push_back({nullptr, f->memid, f->invkind});
        // oVft is the byte offset of the function in the vtable, not its index.
        if (offsets) offsets->push_back(f->oVft);
        info->ReleaseFuncDesc(f);
    }
    info->ReleaseTypeAttr(attr);
    return slots;
}

void ExpectSlots(ITypeInfo* info, const std::vector<TSlot>& expected, std::vector<int>* offsets = nullptr) {
    const std::vector<TSlot> slots = SlotsOf(info, offsets);
    // Ends this helper when the counts differ, so the loop can't index past the shorter list. The
    // calling test goes on, and the offsets have been filled by then.
    ASSERT_EQ(slots.size(), expected.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "slot " << i);
        EXPECT_EQ(MemberName(info, slots[i].Id), expected[i].Name);
        EXPECT_EQ(slots[i].Id, expected[i].Id);
        EXPECT_EQ(slots[i].Kind, expected[i].Kind);
    }
}
} // namespace

TEST(OcxTypeLib, IdentitiesDispidsAndSlotOrderAreRegistered) {
    Ref<ITypeLib> lib;
    // Asks the registry for version 1.2 in US English (0x409), so this fails when the library was
    // built but not registered.
    ASSERT_EQ(::LoadRegTypeLib(LibId, 1, 2, 0x409, lib.Put()), S_OK);
    TLIBATTR* libAttr = nullptr;
    lib->GetLibAttr(&libAttr);
    EXPECT_EQ(libAttr->lcid, 0x409u);
    EXPECT_TRUE(libAttr->wLibFlags & LIBFLAG_FCONTROL);
    lib->ReleaseTLibAttr(libAttr);
    BSTR libName = nullptr;
    // Index -1 stands for the library itself rather than one of its types.
    lib->GetDocumentation(-1, &libName, nullptr, nullptr, nullptr);
    EXPECT_STREQ(libName, L"Vanteron");
    ::SysFreeString(libName);

    Ref<ITypeInfo> coclass;
    ASSERT_EQ(lib->GetTypeInfoOfGuid(ViewClsid, coclass.Put()), S_OK);
    TYPEATTR* attr = nullptr;
    coclass->GetTypeAttr(&attr);
    EXPECT_EQ(attr->typekind, TKIND_COCLASS);
    EXPECT_TRUE(attr->wTypeFlags & TYPEFLAG_FCONTROL);
    EXPECT_TRUE(attr->wTypeFlags & TYPEFLAG_FCANCREATE);
    coclass->ReleaseTypeAttr(attr);
    EXPECT_EQ(MemberName(coclass.Get(), MEMBERID_NIL), L"VanteronView");
    EXPECT_EQ(HelpString(coclass.Get()), L"VanteronView Control");
    // The default interface and the default source.
    for (UINT i = 0; i < 2; ++i) {
        INT flags = 0;
        // Implemented types are listed by index. GetRefTypeOfImplType gives just a handle for one,
        // which GetRefTypeInfo turns into a type info.
        coclass->GetImplTypeFlags(i, &flags);
        HREFTYPE ref = 0;
        coclass->GetRefTypeOfImplType(i, &ref);
        Ref<ITypeInfo> impl;
        coclass->GetRefTypeInfo(ref, impl.Put());
        TYPEATTR* implAttr = nullptr;
        impl->GetTypeAttr(&implAttr);
        EXPECT_TRUE(flags & IMPLTYPEFLAG_FDEFAULT);
        // Entry 0 is what the control implements and must not carry the source flag; entry 1 is
        // what it calls on its host and must carry it. Both must be marked default.
        EXPECT_EQ(bool(flags & IMPLTYPEFLAG_FSOURCE), i == 1);
        EXPECT_TRUE(IsEqualGUID(implAttr->guid, i == 0 ? ViewIid : EventsIid));
        impl->ReleaseTypeAttr(implAttr);
    }

    Ref<ITypeInfo> dispatch;
    ASSERT_EQ(lib->GetTypeInfoOfGuid(ViewIid, dispatch.Put()), S_OK);
    EXPECT_EQ(HelpString(dispatch.Get()), L"Dispatch interface for VanteronView Control");
    // The vtable half of the dual interface: the slots follow IDispatch's seven in this order.
    HREFTYPE vtableRef = 0;
    // Index -1 asks a dispatch interface for its vtable twin. Only a dual interface has one, so
    // this assertion also proves that the interface is dual.
    ASSERT_EQ(dispatch->GetRefTypeOfImplType(-1, &vtableRef), S_OK);
    Ref<ITypeInfo> vtable;
    ASSERT_EQ(dispatch->GetRefTypeInfo(vtableRef, vtable.Put()), S_OK);
    std::vector<int> offsets;
    ExpectSlots(vtable.Get(), ViewSlots, &offsets);
    // IDispatch takes seven slots, three of them from IUnknown. With 4-byte pointers the first own
    // slot is at 7 * 4 = 28 and the next at 32, with 8-byte pointers at 56 and 64. A gap or a swap
    // would break hosts that call through the vtable, even with every DISPID right.
    for (size_t i = 0; i < offsets.size(); ++i) EXPECT_EQ(offsets[i], int((7 + i) * sizeof(void*))) << i;

    Ref<ITypeInfo> events;
    ASSERT_EQ(lib->GetTypeInfoOfGuid(EventsIid, events.Put()), S_OK);
    EXPECT_EQ(HelpString(events.Get()), L"Events interface for VanteronView Control");
    // No offsets are asked for, since a host receives events through Invoke by id and not through
    // slots of their own.
    ExpectSlots(events.Get(), EventSlots);
}

TEST(OcxTypeLib, RegistersTheControlWithItsToolboxBitmapAndProgId) {
    CLSID clsid{};
    ASSERT_EQ(::CLSIDFromProgID(L"Vanteron.VanteronView", &clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, ViewClsid));
    HKEY key = nullptr;
    // The key repeats ViewClsid in text form, so the two have to change together.
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID\\{13C9C48C-94FE-4073-9772-692432785B1C}\\ToolboxBitmap32", 0,
                              KEY_READ, &key),
              ERROR_SUCCESS);
    // The registry may hold a string without its terminator; the zero-filled buffer supplies one
    // for a shorter value. The size passed in is in bytes, not characters.
    wchar_t value[MAX_PATH * 2] = {};
    DWORD size = sizeof value;
    EXPECT_EQ(::RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size), ERROR_SUCCESS);
    ::RegCloseKey(key);
    const String entry(value);
    // The entry has the form "path, id", for instance "C:\\build\\VanteronOCX.ocx, 2". The search
    // starts from the end because the path comes first.
    ASSERT_NE(entry.rfind(L", 2"), String::npos) << entry;
    // The bitmap is there in the library, under the id that the entry names.
    HMODULE library = ::LoadLibraryExW(OcxPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    // Loaded as a data file, the library gives access to its resources without running any of its
    // code.
    ASSERT_TRUE(library);
    // Zero sizes without LR_DEFAULTSIZE keep the bitmap's own size, so the 16 by 16 checked below
    // is that of the resource and not of a scaled copy.
    HBITMAP bitmap = static_cast<HBITMAP>(::LoadImageW(library, MAKEINTRESOURCEW(2), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_TRUE(bitmap);
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
    ::DeleteObject(bitmap);
    ::FreeLibrary(library);
}

TEST(OcxTypeLib, ObjectSafetyReportsSafeForTheControlsOwnInterfacesOnly) {
    Ref<IUnknown> control;
    ASSERT_EQ(::CoCreateInstance(ViewClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, control.PutVoid()), S_OK);
    constexpr IID safetyIid = detail::ParseGuid("CB5BDC81-93C1-11CF-8F20-00805F2CD064");
    IObjectSafety* safety = nullptr;
    // The interface is fetched into a raw pointer, which is why the test ends with a Release of
    // its own.
    ASSERT_EQ(control->QueryInterface(safetyIid, reinterpret_cast<void**>(&safety)), S_OK);
    for (const IID* iid : {&ViewIid, &IID_IDispatch, &IID_IPersistStreamInit}) {
        DWORD supported = 0, enabled = 0;
        EXPECT_EQ(safety->GetInterfaceSafetyOptions(*iid, &supported, &enabled), S_OK);
        // 3 is the sum of the two option bits, 1 for untrusted callers and 2 for untrusted data.
        EXPECT_EQ(supported, 3u);
        EXPECT_EQ(enabled, 3u);
    }
    // The odd start values show that a refused interface leaves both outputs untouched; zeros
    // could not be told from an answer of "no options".
    DWORD supported = 77, enabled = 77;
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IPersistFile, &supported, &enabled), E_NOINTERFACE);
    EXPECT_EQ(supported, 77u);
    EXPECT_EQ(enabled, 77u);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(ViewIid, 3, 3), S_OK);
    safety->Release();
}
