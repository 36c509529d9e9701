// The configuration wizard "配置向导": the frame's first page (the scheme page under the COM
// object), the choice and configuration of the import and the export engine, whose own forms dock
// into its sheets, and the mapping of the export fields with the filter. Which sheet comes next is
// the route's choice; this window shows the sheets and keeps the engines' forms and its own host.
#pragma once

#include <exception>
#include <memory>

#include "controls/VyxControls.h"
#include "server/forms/WiseRoute.h"
#include "server/forms/WiseSide.h"
#include "ui/forms/Form.h"
#include "ui/grids/KeyValueList.h"
#include "ui/standard/Button.h"
#include "ui/standard/ComboBox.h"
#include "ui/standard/Label.h"
#include "ui/standard/Memo.h"
#include "ui/standard/Panel.h"

class TWiseEvents;

class TTransFrom : public TForm, private IWiseStage {
public:
    TTransFrom();
    ~TTransFrom() override;

    // Binds the wizard to a frame: it becomes the frame's sink until it closes, shows the frame's
    // engines as the choices and opens its first sheet.
    void SetFrame(TTransFrame& frame);
    TWiseRoute& Route() { return FRoute; }
    // An error that ended the dialog (ETransFromError and the like), for the caller to raise.
    std::exception_ptr Failure() const { return FFailure; }

    // The wizard as a sink of the frame: boxes for messages, the two labels for status lines.
    void Message(int32_t kind, StringView text);
    void Status(StringView caption, StringView text);

    TPanel *Panel1, *Panel2;
    TLabel *lbCaption, *lbText;
    TButton *btnPre, *btnNxt, *btnCancel;
    TVyxPageControl* pcWise;
    TVyxTabSheet *TabFrame, *TabSelSrc, *TabConfSrc, *TabSelTag, *TabConfTag, *TabRelation, *TabComp;
    TComboBox *cbxImport, *cbxExport;
    TMemo *edtImport, *EdtExport;
    TEdit* edtFilter;
    TButton* btnFilter;
    TKeyValueList* edtRelations;

private:
    // IWiseStage
    ITransFrameConfig* FirstPage() override;
    void OpenFirstPage() override;
    ITransConfigWise* Form(int side) override { return FSides[side]->Form(); }
    bool HasEngine(int side) override { return bool(FSides[side]->Engine()); }
    bool Replaceable(int side) override { return FSides[side]->Replaceable(); }
    int Offered(int side) override { return int(FSides[side]->Offered().size()); }
    bool Chosen(int side) override { return List(side)->ItemIndex() >= 0; }
    void AskForChoice(int side) override;
    void TakeChoice(int side) override { FSides[side]->TakeChoice(List(side)->ItemIndex()); }
    bool PrepareSide(int side, int mode) override { return FSides[side]->Prepare(mode); }
    void ShowSheet(int sheet, bool first) override;
    bool Finish() override;

    void BuildChoiceSheet(TVyxTabSheet* sheet, TComboBox*& list, TMemo*& description, int side);
    void BuildMappingSheet();
    TComboBox* List(int side) const { return side == 0 ? cbxImport : cbxExport; }
    TMemo* Description(int side) const { return side == 0 ? edtImport : EdtExport; }
    void ListChanged(int side);
    void ShowDescription(int side);
    void UpdateButtons();
    void FocusSheet(TVyxTabSheet* sheet);
    void FitDocked(TVyxTabSheet* sheet);
    // Runs a step of the route; an error ends the dialog and is kept for the caller.
    template <class F> void Step(F&& step);
    void NextClick();
    void PreClick();
    void PrepareMapping();
    // Writes the mapping sheet into the wizard's host; false (with a box) for a row without a field.
    bool WriteMapping(bool quiet);
    void EditFormulaOf(TEdit* edit);
    void EditRowFormula();

    TTransFrame* FFrame = nullptr;
    Ref<ITransEvents> FOldEvents;
    Ref<TWiseEvents> FEvents;
    std::unique_ptr<TWiseSide> FSides[2];
    Ref<ITransScriptHost> FHost;
    bool FPageOpen = false; // the first page is docked
    TWiseRoute FRoute;
    std::exception_ptr FFailure;
};

// Shows the wizard modally for a frame: true when it was confirmed. Raises what ended it.
bool RunTransWizard(TTransFrame& frame);
// Start-up: the frame's configuration runs this wizard from then on.
void InstallTransWizard();
