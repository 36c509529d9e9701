// The scheme page "盘点传入配置" / "盘点传出配置": the first page of the wizard under the COM
// object. The user picks a stored scheme, which is loaded into the frame, or names a new one, which
// is stored from the frame when the wizard finishes. The page holds all of the host's schemes and
// hands them back as one INI text.
#pragma once

#include "controls/Edits.h"
#include "controls/VyxControls.h"
#include "engine/text/forms/CustomConfig.h"
#include "server/forms/Schemes.h"
#include "server/transfer/TransFrame.h"
#include "ui/standard/Label.h"

VT_EXCEPTION(ETransScheme, Exception);

// The header of a scheme file: the magic "KZR1", the file kind and the transfer type, int32 each.
inline constexpr int32_t SchemeFileHeaderSize = 12;
inline constexpr int32_t SchemeFileKind = 0x080001BB;

class TQORTransConfig : public TCustomConfig {
public:
    TQORTransConfig(TComponent* owner, StringView schemeText);
    ~TQORTransConfig() override;

    void SetFrame(TTransFrame* frame) { FFrame = frame; }
    void SetFileKind(int32_t kind) { FFileKind = kind; }
    // 1 or 2; the task captions end in "出" for 1 and "入" for 2. Other values are ignored.
    void SetTransType(int32_t type);
    void SetHintCaption(StringView caption) { FHintCaption = caption; }
    // The page as the frame keeps it.
    Ref<ITransFrameConfig> FrameConfig();

    bool Init(HWND parent, int32_t mode) override;
    bool CheckSucceed() override;
    void Update() override;
    void ShowPage(int32_t page) override;
    int32_t GetWizardFlags();
    // The task chosen: 0 use the selected scheme, 1 a new one (2 and 3 are kept, but not offered).
    int Task() const;

    String GetSchemesText() const { return FSchemes.Text(); }
    void RefreshSchemes();
    void LoadSchemeConfig(StringView name, TStream& stream) const;
    void SaveSchemeConfig(StringView name, TStream& stream);
    // Raises ETransScheme for a file of another format, kind or transfer type; otherwise the frame
    // loads the configuration text after the header.
    void LoadSchemeFile(TStream& stream);
    // 0, or the first check that fails: 1 format, 2 file kind, 3 transfer type.
    int CheckSchemeFile(TStream& stream) const;

    TVyxPageControl* pcWise;
    TVyxTabSheet *tabTaskSel, *tabSelFile, *tabQueryname;
    TVyxListView* lvScheme;
    TVyxButton* btnDelete;
    TVyxRadioGroup* rgTask;
    TRuvCustomBtnEdit* edtPath;
    TRuvCustomEdit* edtName;

protected:
    HRESULT QueryMore(REFIID iid, void** out) override;

private:
    class TFrameFace;
    void TaskChanged();
    void DeleteClick();
    void Tell(StringView text) { TCustomConfig::Tell(text, MB_ICONINFORMATION); }

    TSchemes FSchemes;
    TTransFrame* FFrame = nullptr;
    int32_t FFileKind = SchemeFileKind;
    int32_t FTransType = 2;
    String FHintCaption;
    std::unique_ptr<TFrameFace> FFace;
};
