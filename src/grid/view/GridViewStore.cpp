// The view's state next to its document in one named-block container: the axis views, head arrays,
// current cell and selection, background picture, appearance, print settings and page breaks.
#include <cmath>
#include <limits>

#include "common/blocks/BlocksManager.h"
#include "common/blocks/ContainerAt.h"
#include "common/streams/StdFileStream.h"
#include "grid/range/GridRange.h"
#include "grid/view/CollaboratorFactories.h"
#include "grid/view/GridView.h"
#include "runtime/Format.h"
#include "runtime/IniText.h"
#include "runtime/ScopeGuard.h"
#include "ui/pictures/Picture.h"

namespace {

constexpr const wchar_t* ColAxisBlock = L"ColAxisView";
constexpr const wchar_t* RowAxisBlock = L"RowAxisView";
constexpr const wchar_t* HeadTailBlock = L"HeadTail";
constexpr const wchar_t* SelectionBlock = L"Selection";
constexpr const wchar_t* BackImageBlock = L"BackImage";
constexpr const wchar_t* AppearanceBlock = L"Appearance";
constexpr const wchar_t* PrintInfoBlock = L"PrintInfo";
constexpr const wchar_t* SplitterBlock = L"GridSplitter";

constexpr const wchar_t* ViewSection = L"View";
constexpr const wchar_t* OptionsSection = L"Options";

// An ordinal read back: one outside the enumeration keeps the present value.
template <class E> E ReadOrdinal(const TMemIniFile& Ini, StringView Section, StringView Key, E Present, E Last) {
    const int value = Ini.ReadInteger(Section, Key, int(Present));
    return value >= 0 && value <= int(Last) ? E(value) : Present;
}

TColor ReadColor(const TMemIniFile& Ini, StringView Key, TColor Present) {
    return TColor(Ini.ReadInteger(ViewSection, Key, int(Present)));
}

class TStore : public TGridViewStore {
public:
    explicit TStore(TCustomGridView& View) : FView(View) {}

    void SaveViewData(TCustomBlocksManager& BMD) override;
    void LoadViewData(TCustomBlocksManager& BMD) override;

    void SaveGridView(TCustomBlocksManager& BMD) override {
        Document().SaveGridData(BMD);
        SaveViewData(BMD);
    }
    void LoadGridView(TCustomBlocksManager& BMD) override {
        Document().LoadGridData(BMD);
        LoadViewData(BMD);
    }
    void SaveGridView(TStream& Stream) override { Container(Stream, true); }
    void LoadGridView(TStream& Stream) override { Container(Stream, false); }

    void SaveToFile(const String& FileName) override {
        // Opened, not emptied: the container reuses its pages and cuts the file after its last byte.
        TStdFileStream file(FileName, FileMode::OpenReadWrite);
        SaveGridView(file);
    }
    void LoadFromFile(const String& FileName) override {
        TStdFileStream file(FileName, FileMode::OpenRead | FileMode::ShareDenyWrite);
        LoadGridView(file);
    }

private:
    IGridData& Document() {
        if (!FView.FGridData) throw EGridViewError(L"网格视图没有数据");
        return *FView.FGridData;
    }

    // The document's container at the stream's position, with the view's blocks in it; the
    // stream ends up just after the container.
    void Container(TStream& Stream, bool Save) {
        const int64_t start = Stream.GetPosition();
        if (start < 0 || start > std::numeric_limits<int32_t>::max())
            throw EGridViewError(L"网格视图数据流位置超出范围");
        if (Save)
            Document().SaveGridData(Stream);
        else
            Document().LoadGridData(Stream);
        Stream.SetPosition(start);
        InContainerAt(Stream, [&](TBlocksManager& blocks) {
            if (Save) {
                SaveViewData(blocks);
                blocks.UpdateBlocks();
            } else
                LoadViewData(blocks);
        });
    }

    // The stored rectangles, taken only when each lies inside the document's grid: one beyond it
    // would send a copy or a fill over cells that are not there.
    Ref<TGridRange> LoadSelection(TStream& Stream) {
        Ref<TGridRange> loaded = MakeRef<TGridRange>();
        loaded->LoadFromStream(Stream);
        const int cols = FView.FGridData ? FView.FGridData->GetColCount() : 0;
        const int rows = FView.FGridData ? FView.FGridData->GetRowCount() : 0;
        for (int i = 0; i < loaded->GetCount(); ++i) {
            TGridField f;
            loaded->GetField(i, f);
            if (f.Left < 0 || f.Top < 0 || f.Left > f.Right || f.Top > f.Bottom || f.Right >= cols || f.Bottom >= rows)
                throw EGridViewError(
                    Format(L"网格视图数据中的选区〖%d,%d,%d,%d〗超出网格范围", f.Left, f.Top, f.Right, f.Bottom));
        }
        return loaded;
    }

    String AppearanceText();
    void ApplyAppearance(const String& Text);

    TCustomGridView& FView;
};

void TStore::SaveViewData(TCustomBlocksManager& BMD) {
    BMD.BeginUpdate();
    auto end = ScopeExit([&] { BMD.EndUpdate(); });
    // A block written over an older, longer one would keep that one's tail: each starts empty.
    auto save = [&](const wchar_t* Name, const std::function<void(TStream&)>& Write) {
        BMD.EmptyBlock(Name);
        TMemStream& buffer = BMD.BufferStream();
        buffer.Reset();
        Write(buffer);
        BMD.SaveBlock(Name);
    };
    save(ColAxisBlock, [&](TStream& s) { FView.FColAxis->SaveToStream(s); });
    save(RowAxisBlock, [&](TStream& s) { FView.FRowAxis->SaveToStream(s); });
    save(HeadTailBlock, [&](TStream& s) {
        FView.FHeadCols.SaveToStream(s);
        FView.FHeadRows.SaveToStream(s);
    });
    save(SelectionBlock, [&](TStream& s) {
        s.WriteValue<int32_t>(FView.FCurCol);
        s.WriteValue<int32_t>(FView.FCurRow);
        FView.Selection().Range()->SaveToStream(s);
    });
    save(BackImageBlock, [&](TStream& s) {
        TPicture& picture = FView.FillPicture();
        if (picture.Empty()) return;
        if (!dynamic_cast<TBitmap*>(picture.Graphic())) {
            auto bitmap = std::make_unique<TBitmap>();
            bitmap->Assign(*picture.Graphic());
            picture.SetGraphic(std::move(bitmap));
        }
        picture.Bitmap().SaveToStream(s);
    });
    save(AppearanceBlock, [&](TStream& s) {
        const std::string bytes = ToAnsi(AppearanceText());
        s.WriteBuffer(bytes.data(), int32_t(bytes.size()));
    });
    FView.FViewModified = false;
    save(PrintInfoBlock, [&](TStream& s) {
        if (FView.FPrintInfo) FView.FPrintInfo->SaveToStream(s);
    });
    save(SplitterBlock, [&](TStream& s) {
        if (FView.FGridSplitter) FView.FGridSplitter->SaveToStream(s);
    });
}

String TStore::AppearanceText() {
    TCustomGridView& v = FView;
    TMemIniFile ini;
    ini.WriteInteger(ViewSection, L"GradientColor1", int(v.GradientColor1()));
    ini.WriteInteger(ViewSection, L"GradientColor2", int(v.GradientColor2()));
    ini.WriteBool(ViewSection, L"GradientHorz", v.GradientHorz());
    ini.WriteBool(ViewSection, L"GradientHalf", v.GradientHalf());
    ini.WriteBool(ViewSection, L"Transparent", v.Transparent());
    ini.WriteInteger(ViewSection, L"HorzBorder", int(v.FHorzBorder));
    ini.WriteInteger(ViewSection, L"HorzBorderColor", int(v.FHorzBorderColor));
    ini.WriteInteger(ViewSection, L"HorzEdge", int(v.FHorzEdge));
    ini.WriteInteger(ViewSection, L"HorzEdgeColor", int(v.FHorzEdgeColor));
    ini.WriteInteger(ViewSection, L"VertBorder", int(v.FVertBorder));
    ini.WriteInteger(ViewSection, L"VertBorderColor", int(v.FVertBorderColor));
    ini.WriteInteger(ViewSection, L"VertEdge", int(v.FVertEdge));
    ini.WriteInteger(ViewSection, L"VertEdgeColor", int(v.FVertEdgeColor));
    ini.WriteBool(ViewSection, L"HorzCenter", v.FHorzCenter);
    ini.WriteBool(ViewSection, L"VertCenter", v.FVertCenter);
    ini.WriteInteger(ViewSection, L"HorzOffset", v.GetHorzOffset());
    ini.WriteInteger(ViewSection, L"VertOffset", v.GetVertOffset());
    ini.WriteInteger(ViewSection, L"ActiveColor", int(v.FActiveColor));
    ini.WriteInteger(ViewSection, L"InactiveColor", int(v.FInactiveColor));
    ini.WriteInteger(ViewSection, L"SelectionColor", int(v.FSelectionColor));
    ini.WriteBool(ViewSection, L"ZebraicRows", v.FZebraicRows);
    ini.WriteFloat(OptionsSection, L"ShowProportion", double(v.FShowProportion));
    ini.WriteBool(OptionsSection, L"AutoHeadLock", v.GetAutoHeadLock());
    ini.WriteInteger(OptionsSection, L"NextDirection", int(v.FNextDirection));
    ini.WriteInteger(OptionsSection, L"SplitViewMode", int(v.FSplitViewMode));
    return ini.GetText();
}

void TStore::ApplyAppearance(const String& Text) {
    TCustomGridView& v = FView;
    const TMemIniFile ini(Text);
    v.SetGradientColor1(ReadColor(ini, L"GradientColor1", v.GradientColor1()));
    v.SetGradientColor2(ReadColor(ini, L"GradientColor2", v.GradientColor2()));
    v.SetGradientHorz(ini.ReadBool(ViewSection, L"GradientHorz", v.GradientHorz()));
    v.SetGradientHalf(ini.ReadBool(ViewSection, L"GradientHalf", v.GradientHalf()));
    v.SetTransparent(ini.ReadBool(ViewSection, L"Transparent", v.Transparent()));
    v.FHorzBorder = ReadOrdinal(ini, ViewSection, L"HorzBorder", v.FHorzBorder, cesStrongDot);
    v.FHorzBorderColor = ReadColor(ini, L"HorzBorderColor", v.FHorzBorderColor);
    v.FHorzEdge = ReadOrdinal(ini, ViewSection, L"HorzEdge", v.FHorzEdge, cesStrongDot);
    v.FHorzEdgeColor = ReadColor(ini, L"HorzEdgeColor", v.FHorzEdgeColor);
    v.FVertBorder = ReadOrdinal(ini, ViewSection, L"VertBorder", v.FVertBorder, cesStrongDot);
    v.FVertBorderColor = ReadColor(ini, L"VertBorderColor", v.FVertBorderColor);
    v.FVertEdge = ReadOrdinal(ini, ViewSection, L"VertEdge", v.FVertEdge, cesStrongDot);
    v.FVertEdgeColor = ReadColor(ini, L"VertEdgeColor", v.FVertEdgeColor);
    // The offsets end centring; a saved centring then wins over them.
    const bool horzCenter = ini.ReadBool(ViewSection, L"HorzCenter", v.FHorzCenter);
    const bool vertCenter = ini.ReadBool(ViewSection, L"VertCenter", v.FVertCenter);
    v.SetHorzOffset(ini.ReadInteger(ViewSection, L"HorzOffset", v.GetHorzOffset()));
    v.SetVertOffset(ini.ReadInteger(ViewSection, L"VertOffset", v.GetVertOffset()));
    v.FHorzCenter = horzCenter;
    v.FVertCenter = vertCenter;
    v.SetActiveColor(ReadColor(ini, L"ActiveColor", v.FActiveColor));
    v.SetInactiveColor(ReadColor(ini, L"InactiveColor", v.FInactiveColor));
    v.SetSelectionColor(ReadColor(ini, L"SelectionColor", v.FSelectionColor));
    v.FZebraicRows = ini.ReadBool(ViewSection, L"ZebraicRows", v.FZebraicRows);
    const double zoom = ini.ReadFloat(OptionsSection, L"ShowProportion", double(v.FShowProportion));
    if (std::isfinite(zoom)) v.SetShowProportion(float(zoom));
    v.SetAutoHeadLock(ini.ReadBool(OptionsSection, L"AutoHeadLock", v.GetAutoHeadLock()));
    v.FNextDirection = ReadOrdinal(ini, OptionsSection, L"NextDirection", v.FNextDirection, dirDown);
    v.SetSplitViewMode(ReadOrdinal(ini, OptionsSection, L"SplitViewMode", v.FSplitViewMode, svmEdit));
    v.FViewModified = false;
}

void TStore::LoadViewData(TCustomBlocksManager& BMD) {
    TCustomGridView& v = FView;
    v.BeginUpdate();
    auto end = ScopeExit([&] {
        v.EndUpdate();
        v.Invalidate();
    });
    // The block's bytes in the manager's buffer, or nil for a missing or empty block.
    auto load = [&](const wchar_t* Name) -> TStream* {
        if (BMD.GetBlockSize(Name) <= 0) return nullptr;
        BMD.LoadBlock(Name);
        return &BMD.BufferStream();
    };
    if (TStream* s = load(ColAxisBlock)) v.FColAxis->LoadFromStream(*s);
    if (TStream* s = load(RowAxisBlock)) v.FRowAxis->LoadFromStream(*s);
    if (TStream* s = load(HeadTailBlock)) {
        // Only the view's arrays: the print settings keep theirs, which come with their own block.
        TCommonArray cols, rows;
        cols.LoadFromStream(*s);
        rows.LoadFromStream(*s);
        v.FHeadCols.Assign(&cols);
        v.FHeadRows.Assign(&rows);
    }
    if (TStream* s = load(SelectionBlock)) {
        const int32_t col = s->ReadValue<int32_t>();
        const int32_t row = s->ReadValue<int32_t>();
        // The rectangles are read and checked first, so a bad block changes neither cell nor selection.
        Ref<TGridRange> range = LoadSelection(*s);
        v.SetCurrent(col, row);
        v.Selection().Range()->Assign(range.Get());
    }
    if (TStream* s = load(BackImageBlock)) {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->LoadFromStream(*s);
        v.FillPicture().SetGraphic(std::move(bitmap));
    }
    if (TStream* s = load(AppearanceBlock)) {
        std::string bytes(size_t(s->GetSize()), '\0');
        s->ReadBuffer(bytes.data(), int32_t(bytes.size()));
        ApplyAppearance(FromAnsi(bytes));
    }
    if (TStream* s = load(PrintInfoBlock))
        if (v.FPrintInfo) v.FPrintInfo->LoadFromStream(*s);
    if (TStream* s = load(SplitterBlock))
        if (v.FGridSplitter) v.FGridSplitter->LoadFromStream(*s);
    if (v.FGridData) {
        v.FGridData->FontChanged(v.Font());
        v.FGridData->BackColorChanged(v.Color());
    }
}

} // namespace

std::unique_ptr<TGridViewStore> CreateViewStore(TCustomGridView& View) { return std::make_unique<TStore>(View); }
