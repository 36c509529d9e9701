// The configuration pages of the text import engine: the file, the record format and the column
// format, each with a preview of the file's start. The form reads the preview through an import
// engine of its own, which is also the working engine the host sees: its columns are those that the
// settings on the screen make.
#pragma once

#include "engine/text/TxtImport.h"
#include "engine/text/forms/CustomConfig.h"
#include "engine/text/forms/FormKit.h"
#include "ui/standard/Label.h"

class TTxtConf : public TCustomConfig {
public:
    TTxtConf();
    ~TTxtConf() override;

    // Binds the form to the engine it configures and shows that engine's settings.
    void SetEngine(TTxtImport& engine);

    bool Init(HWND parent, int32_t mode) override;
    bool CheckSucceed() override;
    void Update() override;
    void Next() override;
    Ref<ITransEngine> GetEngine() override { return Ref<ITransEngine>(FPreview.Get()); }
    void ShowPage(int32_t page) override;

    TTxtImport& Preview() { return *FPreview; }
    bool FixedMode() const { return rbFiled->Checked(); }

    TVyxPageControl* pcWise;
    TVyxTabSheet *TabPath, *TabRowInfo, *TabColInfo;
    TVyxButtonEdit* edtPath;
    TVyxCheckBox* cbAlways;
    TVyxRadioButton *rbSpltter, *rbFiled;
    TVyxComboBox *cbxRow, *cbxQuote;
    TVyxSpinEdit *edtSkip, *edtTitle;
    TVyxMemo* RowView;
    TVyxPageControl* pcSub;
    TVyxTabSheet *SubTabCol, *SubTabField;
    TVyxComboBox* cbxCol;
    TVyxCheckBox* cbLeaderChr;
    TPositionsEdit* edtSplitter;
    TVyxListView* lvColView;

    void FillRowPreview();
    void FillColumnPreview();

private:
    void BuildPathPage();
    void BuildRowPage();
    void BuildColumnPage();
    void TabSheetShow(TControl& sheet);
    void edtPathButtonClick();
    void edtPathChange();
    void rbFiledClick();
    void cbxRowChange();
    void cbxColChange();
    void cbLeaderChrClick();
    void edtSplitterChange();
    void edtTitleChange();
    bool CheckPath();
    void ClearColumns();
    Ref<TTxtImport> FEngine; // counted, so that a host that finalises the engine first leaves no dangling form
    Ref<TTxtImport> FPreview;
};
