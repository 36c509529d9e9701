// Drawing for the container and the control's persistence in streams and property bags.
#include "com/ComError.h"
#include "com/site/OleControl.h"

namespace {
// Stream form of the properties: int32 version, int32 count, then for each property its name and
// its value as text, each an int32 count of UTF-16 units followed by the units.
constexpr int32_t StreamVersion = 1;
constexpr int32_t MaxProperties = 4096;
constexpr int32_t MaxTextUnits = 1 << 20;

void WriteBytes(IStream& stream, const void* data, ULONG size) {
    ULONG written = 0;
    ComCheck(stream.Write(data, size, &written), L"写入控件属性");
    if (written != size) ComCheck(STG_E_MEDIUMFULL, L"写入控件属性");
}
void ReadBytes(IStream& stream, void* data, ULONG size) {
    ULONG read = 0;
    ComCheck(stream.Read(data, size, &read), L"读取控件属性");
    if (read != size) throw EComError(L"控件属性数据不完整", STG_E_READFAULT);
}
void WriteInt(IStream& stream, int32_t value) { WriteBytes(stream, &value, sizeof value); }
int32_t ReadInt(IStream& stream) {
    int32_t value = 0;
    ReadBytes(stream, &value, sizeof value);
    return value;
}
void WriteText(IStream& stream, StringView text) {
    WriteInt(stream, int32_t(text.size()));
    WriteBytes(stream, text.data(), ULONG(text.size()) * ULONG(sizeof(wchar_t)));
}
String ReadText(IStream& stream) {
    const int32_t n = ReadInt(stream);
    if (n < 0 || n > MaxTextUnits) throw EComError(L"控件属性数据已损坏", STG_E_INVALIDHEADER);
    String text(size_t(n), L'\0');
    ReadBytes(stream, text.data(), ULONG(n) * sizeof(wchar_t));
    return text;
}
} // namespace

// --- IViewObject2 ---

HRESULT TOleControl::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                          BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!dc || !bounds) return E_INVALIDARG;
    return ComCall(IID_IViewObject, [&] {
        TCustomForm& form = Form();
        const int w = bounds->right - bounds->left, h = bounds->bottom - bounds->top;
        if (w <= 0 || h <= 0) return;
        if (!form.HandleAllocated()) {
            // A passive control shows its colour and a frame.
            HBRUSH brush = ::CreateSolidBrush(ColorToRGB(form.Color()));
            RECT r{bounds->left, bounds->top, bounds->right, bounds->bottom};
            ::FillRect(dc, &r, brush);
            ::DeleteObject(brush);
            ::FrameRect(dc, &r, HBRUSH(::GetStockObject(GRAY_BRUSH)));
            return;
        }
        // The window paints itself and its children into a bitmap of its size, which is then
        // stretched onto the container's rectangle.
        const int fw = form.Width() > 0 ? form.Width() : w, fh = form.Height() > 0 ? form.Height() : h;
        HDC memory = ::CreateCompatibleDC(dc);
        HBITMAP bitmap = ::CreateCompatibleBitmap(dc, fw, fh);
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::SendMessageW(form.Handle(), WM_PRINT, WPARAM(memory),
                       PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND | PRF_NONCLIENT);
        ::StretchBlt(dc, bounds->left, bounds->top, w, h, memory, 0, 0, fw, fh, SRCCOPY);
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
    });
}

HRESULT TOleControl::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colors) {
    if (colors) *colors = nullptr;
    return S_FALSE;
}
HRESULT TOleControl::Freeze(DWORD, LONG, void*, DWORD* freeze) {
    if (freeze) *freeze = 0;
    return E_NOTIMPL;
}
HRESULT TOleControl::Unfreeze(DWORD) { return E_NOTIMPL; }

HRESULT TOleControl::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) {
    FViewAspects = aspects, FViewFlags = flags;
    FViewSink = sink;
    if (sink && (flags & ADVF_PRIMEFIRST)) sink->OnViewChange(DVASPECT_CONTENT, -1);
    return S_OK;
}
HRESULT TOleControl::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
    if (aspects) *aspects = FViewAspects;
    if (flags) *flags = FViewFlags;
    if (sink) *sink = Ref(FViewSink).Detach();
    return S_OK;
}
HRESULT TOleControl::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) { return GetExtent(aspect, size); }

// --- Persistence ---

HRESULT TOleControl::GetClassID(CLSID* clsid) {
    if (!clsid) return E_POINTER;
    *clsid = FClsid;
    return S_OK;
}
HRESULT TOleControl::IsDirty() { return FDirty ? S_OK : S_FALSE; }

HRESULT TOleControl::InitNew() {
    return ComCall(IID_IPersistStreamInit, [&] {
        FDirty = false;
        Loaded();
    });
}

void TOleControl::ReadProperty(const TControlProperty& property, const TVariant& value) {
    try {
        property.Set(value);
    } catch (const Exception& e) {
        throw EComError(L"属性" + property.Name + L"的值无效：" + e.Message(), CTL_E_INVALIDPROPERTYVALUE);
    }
}

HRESULT TOleControl::Load(IStream* stream) {
    if (!stream) return E_POINTER;
    return ComCall(IID_IPersistStreamInit, [&] {
        if (ReadInt(*stream) != StreamVersion) throw EComError(L"控件属性数据的版本不对", STG_E_OLDFORMAT);
        const int32_t count = ReadInt(*stream);
        if (count < 0 || count > MaxProperties) throw EComError(L"控件属性数据已损坏", STG_E_INVALIDHEADER);
        const auto properties = Properties();
        for (int32_t i = 0; i < count; ++i) {
            const String name = ReadText(*stream), value = ReadText(*stream);
            // A property that this version no longer has is passed over.
            for (const auto& p : properties)
                if (p.Name == name) ReadProperty(p, TVariant(StringView(value)));
        }
        FDirty = false;
        Loaded();
    });
}

HRESULT TOleControl::Save(IStream* stream, BOOL clearDirty) {
    if (!stream) return E_POINTER;
    return ComCall(IID_IPersistStreamInit, [&] {
        const auto properties = Properties();
        WriteInt(*stream, StreamVersion);
        WriteInt(*stream, int32_t(properties.size()));
        for (const auto& p : properties) {
            WriteText(*stream, p.Name);
            WriteText(*stream, p.Get().ToString());
        }
        if (clearDirty) FDirty = false;
    });
}

HRESULT TOleControl::GetSizeMax(ULARGE_INTEGER* size) {
    if (!size) return E_POINTER;
    return ComCall(IID_IPersistStreamInit, [&] {
        uint64_t n = 8;
        for (const auto& p : Properties()) n += 8 + (p.Name.size() + p.Get().ToString().size()) * sizeof(wchar_t);
        size->QuadPart = n;
    });
}

HRESULT TOleControl::Load(IPropertyBag* bag, IErrorLog* log) {
    if (!bag) return E_POINTER;
    return ComCall(IID_IPersistPropertyBag, [&] {
        for (const auto& p : Properties()) {
            TVariant value;
            // A property that the bag lacks keeps its initial value.
            if (SUCCEEDED(bag->Read(p.Name.c_str(), value.Put(), log)) && !value.IsEmpty()) ReadProperty(p, value);
        }
        FDirty = false;
        Loaded();
    });
}

HRESULT TOleControl::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
    if (!bag) return E_POINTER;
    return ComCall(IID_IPersistPropertyBag, [&] {
        for (const auto& p : Properties()) {
            TVariant value = p.Get();
            ComCheck(bag->Write(p.Name.c_str(), const_cast<VARIANT*>(&value.Get())), L"保存控件属性");
        }
        if (clearDirty) FDirty = false;
    });
}
