// The grid interfaces keep their ids and method order, and the factory asks its creators from the
// last registered to the first.
#include <gtest/gtest.h>

#include <cstring>

#include "grid/api/GridIntf.h"
#include "support/Expect.h"

namespace {

// The position of a virtual method in its interface's table, as the compiler lays it out: a pointer to
// a virtual member holds 1 + the byte offset of its slot. Slots 0 to 2 belong to IUnknown.
template <class Method> int SlotOf(Method method) {
    struct {
        uintptr_t Ptr;
        ptrdiff_t Adjust;
    } rep;
    static_assert(sizeof(method) == sizeof(rep));
    std::memcpy(&rep, &method, sizeof rep);
    return int((rep.Ptr - 1) / sizeof(void*));
}

// Slot numbers as the contract counts them: after the three methods of IUnknown.
template <class Method> int No(Method method) { return SlotOf(method) - 2; }

TEST(GridIntf, InterfaceIdsAreTheContractual) {
    struct Case {
        GUID Iid;
        const char* Text;
    };
    const Case cases[] = {
        {IidOf<IColorPallette>(), "FA162CB7-1829-40EF-BA66-6B73E06532A3"},
        {IidOf<IGridCell>(), "738C82B2-C9DE-451E-914A-D7875F645D09"},
        {IidOf<IGridData>(), "C125DBA7-854E-41E2-A1E6-621F4F1CAC6A"},
        {IidOf<IGridDataEvent>(), "4247D0D0-D4FA-475F-9373-0D296E2F427F"},
        {IidOf<IGridColListener>(), "8FCC7799-DB15-45EE-80B3-479B37D7AC93"},
        {IidOf<IGridRowListener>(), "478303D9-4649-4FAC-8C4F-8FD8DD75C6A1"},
        {IidOf<ICellEditorPlugin>(), "24066EA0-F9C7-44B2-8A7E-A7E6F009C2B2"},
        {IidOf<IGridView>(), "73D96500-0158-4D3D-AA51-D3C848488071"},
        {IidOf<IDataSeriesProcessor>(), "104F81A6-09AD-4ACD-A37F-7A5AE8184CA6"},
    };
    for (const Case& c : cases) {
        wchar_t text[40];
        ASSERT_EQ(StringFromGUID2(c.Iid, text, 40), 39);
        EXPECT_EQ(String(text), L"{" + FromAnsi(c.Text) + L"}");
    }
    // The cursor and the range property extend the cell property; the plug-in gives its object.
    static_assert(std::is_base_of_v<ICellProperty, IGridCell> && std::is_base_of_v<ICellProperty, ICellsProperty>);
    static_assert(std::is_base_of_v<INativeObject, ICellEditorPlugin>);
}

TEST(GridIntf, MethodOrderOfTheDocument) {
    EXPECT_EQ(No(&IGridData::GetAxisModified), 1);
    EXPECT_EQ(No(&IGridData::GetEdgePallette), 22);
    EXPECT_EQ(No(&IGridData::SetTraceUndoCount), 42);
    EXPECT_EQ(No(&IGridData::CreateRange), 57);
    EXPECT_EQ(No(static_cast<Ref<ICellsProperty> (IGridData::*)(int, int, int, int)>(&IGridData::GetCellsProp)), 62);
    EXPECT_EQ(No(static_cast<bool (IGridData::*)(int, int, int, int)>(&IGridData::HasConjection)), 76);
    EXPECT_EQ(No(static_cast<void (IGridData::*)(int)>(&IGridData::DeleteRow)), 86);
    EXPECT_EQ(No(static_cast<void (IGridData::*)(int, int)>(&IGridData::InsertCol)), 87);
    EXPECT_EQ(No(static_cast<void (IGridData::*)(int, int, int)>(&IGridData::ExchangeRow)), 100);
    EXPECT_EQ(No(&IGridData::CreateRowStrings), 109);
    EXPECT_EQ(No(&IGridData::GetUndoManager), 124);
    EXPECT_EQ(No(static_cast<void (IGridData::*)(const String&)>(&IGridData::SaveGridData)), 142);
    EXPECT_EQ(No(&IGridData::LeaveLastState), 146);
}

TEST(GridIntf, MethodOrderOfTheOtherInterfaces) {
    struct Case {
        const char* Name;
        int Got, Wanted;
    };
    const Case cases[] = {
        {"ICellProperty::GetWrapLine", No(&ICellProperty::GetWrapLine), 37},
        {"ICellProperty::SetBackColor", No(&ICellProperty::SetBackColor), 38},
        {"ICellProperty::SetWrapLine", No(&ICellProperty::SetWrapLine), 73},
        {"ICellProperty::ApplyFont", No(&ICellProperty::ApplyFont), 87},
        {"IGridCell::GetCellBottom", No(&IGridCell::GetCellBottom), 88},
        {"IGridCell::SetAsBoolean", No(&IGridCell::SetAsBoolean), 130},
        {"IGridCell::OffsetCoordinate", No(&IGridCell::OffsetCoordinate), 145},
        {"ICellsProperty::SetVEdgeStyle", No(&ICellsProperty::SetVEdgeStyle), 99},
        {"IGridRange::GetRows", No(&IGridRange::GetRows), 25},
        {"IGridAxisView::SaveToStream", No(&IGridAxisView::SaveToStream), 86},
        {"IGridAxisPrintInfo::Clear", No(&IGridAxisPrintInfo::Clear), 31},
        {"IGridPrintInfo::Clear", No(&IGridPrintInfo::Clear), 33},
        {"IAppendString::SetFontStyles", No(&IAppendString::SetFontStyles), 18},
        {"IAppendStrings::SaveToStream", No(&IAppendStrings::SaveToStream), 10},
        {"IGridSplitter::SaveToStream", No(&IGridSplitter::SaveToStream), 32},
        {"IGridPrintData::GetPrintText", No(&IGridPrintData::GetPrintText), 9},
        {"IGridView::GetZebraicRows", No(&IGridView::GetZebraicRows), 42},
        {"IGridView::SetZebraicRows", No(&IGridView::SetZebraicRows), 76},
        {"IGridView::SetOnRowTailChange", No(&IGridView::SetOnRowTailChange), 130},
        {"IGridView::SaveToFile", No(&IGridView::SaveToFile), 177},
        {"ICellEditorPlugin::SearchPlugin", No(&ICellEditorPlugin::SearchPlugin), 11},
        {"ICellEditorHost::SetMaxLength", No(&ICellEditorHost::SetMaxLength), 12},
        {"IGridDataEvent::RemoveUpdateListener", No(&IGridDataEvent::RemoveUpdateListener), 20},
        {"IGridColListener::BeforeExchange", No(&IGridColListener::BeforeExchange), 14},
        {"IGridCellListener::BeforePropChange", No(&IGridCellListener::BeforePropChange), 6},
        {"ICellDataStore::SetCellData", No(&ICellDataStore::SetCellData), 14},
        {"ICurrencyCellProperty::SetShowCurrencyBox", No(&ICurrencyCellProperty::SetShowCurrencyBox), 24},
        {"IGraphicCellData::SaveGraphic", No(&IGraphicCellData::SaveGraphic), 11},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Got, c.Wanted) << c.Name;
}

} // namespace

// Two small interfaces of this test: the factory is asked for the first; a creator that makes an
// object with only the second must be passed over.
namespace factory_test {
struct ITagged : IUnknown {
    virtual int Tag() = 0;
};
struct IUntagged : IUnknown {};
} // namespace factory_test
VT_UUID(factory_test::ITagged, "0F1E2D3C-4B5A-4968-8776-655443322110")
VT_UUID(factory_test::IUntagged, "0F1E2D3C-4B5A-4968-8776-655443322111")

namespace {
using factory_test::ITagged;
using factory_test::IUntagged;

template <int N> class TTagged : public ComObject<ITagged> {
    int Tag() override { return N; }
};
class TUntagged : public ComObject<IUntagged> {};

template <int N> void TaggedCreator(const GUID& iid, Ref<IUnknown>& obj) {
    if (IsEqualIID(iid, IidOf<ITagged>())) obj = Ref<IUnknown>::Adopt(new TTagged<N>);
}
void WrongCreator(const GUID& iid, Ref<IUnknown>& obj) {
    if (IsEqualIID(iid, IidOf<ITagged>())) obj = Ref<IUnknown>::Adopt(new TUntagged);
}
void RaisingCreator(const GUID&, Ref<IUnknown>&) { throw EGridError(L"creator failed"); }

class GridIntfFactory : public ::testing::Test {
protected:
    void SetUp() override { InitGridIntfFactory(); }
    void TearDown() override { DoneGridIntfFactory(); }
};

TEST_F(GridIntfFactory, LastRegisteredIsAskedFirst) {
    RegisterGridIntfCreator(TaggedCreator<1>);
    EXPECT_EQ(CreateGridIntf<ITagged>()->Tag(), 1);
    RegisterGridIntfCreator(TaggedCreator<2>);
    EXPECT_EQ(CreateGridIntf<ITagged>()->Tag(), 2);
    // Registering again and registering nil change nothing.
    RegisterGridIntfCreator(TaggedCreator<1>);
    RegisterGridIntfCreator(nullptr);
    EXPECT_EQ(CreateGridIntf<ITagged>()->Tag(), 2);
    // An object that does not answer the id is released and the earlier creators are asked.
    RegisterGridIntfCreator(WrongCreator);
    EXPECT_EQ(CreateGridIntf<ITagged>()->Tag(), 2);
}

TEST_F(GridIntfFactory, UnknownIdRaisesAndCreatorErrorsPass) {
    RegisterGridIntfCreator(TaggedCreator<1>);
    Ref<IUnknown> obj;
    EXPECT_RAISES(CreateGridIntf(IidOf<IGridAxisInfo>(), obj), EClassNotFound, L"指定接口没有注册实现对象！");
    EXPECT_FALSE(obj);
    Ref<IGridData> data;
    EXPECT_RAISES(CreateGridData(data), EClassNotFound, L"指定接口没有注册实现对象！");
    RegisterGridIntfCreator(RaisingCreator);
    EXPECT_RAISES(CreateGridIntf<ITagged>(), EGridError, L"creator failed");
    // Without a registry nothing is found.
    DoneGridIntfFactory();
    EXPECT_RAISES(CreateGridIntf<ITagged>(), EClassNotFound, L"指定接口没有注册实现对象！");
}

} // namespace
