// The configuration pages of the text export engine: the file with its separators, and the list of
// output columns. The column list is edited into an export engine of the form's own, the working
// engine that the host sees while the pages are open.
#pragma once

#include <memory>

#include "engine/text/TxtExport.h"
#include "engine/text/forms/ColumnList.h"
#include "engine/text/forms/CustomConfig.h"
#include "engine/text/forms/FormKit.h"

class TWriteConf : public TCustomConfig {
public:
    TWriteConf();
    ~TWriteConf() override;

    void SetEngine(TTxtExport& engine);

    bool Init(HWND parent, int32_t mode) override;
    bool CheckSucceed() override;
    void Update() override;
    // The preview engine, made on first use with the configured engine's column titles.
    Ref<ITransEngine> GetEngine() override;
    void ShowPage(int32_t page) override;
    // Copies the settings on the screen into an export engine.
    void CopyToEngine(TTxtExport& engine);

    TVyxPageControl* VyxPageControl1;
    TVyxTabSheet *VyxTabSheet1, *VyxTabSheet2;
    TVyxButtonEdit* edtPath;
    TVyxComboBox *cbxRow, *cbxCol, *cbxQuote;
    TVyxCheckBox *cbAlways, *cbAppend, *cbFieldName;
    TVyxListView* lvColums;
    TVyxButton *VyxButton1, *VyxButton2, *VyxButton3, *VyxButton4;

    void edtPathButtonClick();
    void edtPathChange();
    void VyxButton1Click();
    void VyxButton2Click();
    void VyxButton3Click();
    void VyxButton4Click();

private:
    void TabSheetShow(TControl& sheet);
    Ref<TTxtExport> FEngine; // counted, so that a host that finalises the engine first leaves no dangling form
    Ref<TTxtExport> FPreview;
    std::unique_ptr<TColumnListEditor> FColumns; // over lvColums
};
