// The configuration page of the device export engine: the columns to write, the name of the file on
// the device and whether the file starts with a line of column titles. (The class names of the two
// device pages are crossed: this one serves the export engine.)
#pragma once

#include <memory>

#include "engine/ce/CeEngine.h"
#include "engine/text/forms/ColumnList.h"
#include "engine/text/forms/CustomConfig.h"
#include "ui/standard/Button.h"
#include "ui/standard/CheckBox.h"
#include "ui/standard/Edit.h"
#include "ui/standard/Label.h"
#include "ui/standard/ListView.h"

class TCeTxtImpConfig : public TCustomConfig {
public:
    TCeTxtImpConfig();
    ~TCeTxtImpConfig() override;

    void SetEngine(TCeTxtExport& engine);

    bool Init(HWND parent, int32_t mode) override;
    bool CheckSucceed() override;
    void Update() override;
    // The engine being configured: the check hands it the columns, which the host then sees.
    Ref<ITransEngine> GetEngine() override;
    void ShowPage(int32_t page) override;

    TListView* lvColums;
    TButton *btnAdd, *btnDelete, *btnUp, *btnDown;
    TLabel* Label;
    TEdit* edtFile;
    TCheckBox* cbHasTitle;

private:
    void CopyToEngine();
    std::vector<String> EngineColumns() const;
    Ref<TCeTxtExport> FEngine;
    std::unique_ptr<TColumnListEditor> FColumns; // over lvColums
    bool FFilled = false;                        // the list holds the engine's columns since Init
};
