// TDefaultEditPlugin: the plug-in of cells without one of their own.
#include "common/text/NumberText.h"
#include "grid/api/CellDataIntf.h"
#include "grid/view/CellEditor.h"
#include "grid/view/GridView.h"

void TDefaultEditPlugin::Init(ICellEditorHost* Editor, int, int, ICellProperty* CellProp) {
    FEditor = Editor;
    if (!CellProp) return;
    const TCellDataType type = CellProp->GetDataType();
    FNumberOnly = type == cdtNumber || type == cdtCurrency;
    if (FNumberOnly) {
        if (Ref<INumberCellProperty> number = Ref<ICellProperty>(CellProp).As<INumberCellProperty>())
            FDecimal = number->GetDecimal();
        if (Editor) Editor->SetMaxLength(30);
    } else if (Editor)
        Editor->SetMaxLength(65535);
}

// No drop-down: the editor counts the plug-in as open, which lets it see the keys.
void TDefaultEditPlugin::Open() {
    if (FEditor) FEditor->ClosePlugin(false);
}

void TDefaultEditPlugin::DoKeyMessage(TWMKey& Msg) {
    if (!FNumberOnly || Msg.Msg != WM_CHAR) return;
    const wchar_t c = wchar_t(Msg.CharCode);
    switch (c) {
    case 3:       // Ctrl+C
    case VK_BACK: //
    case VK_RETURN:
    case 22: // Ctrl+V
    case 24: // Ctrl+X
    case 26: // Ctrl+Z
    case VK_ESCAPE:
    case L'+':
    case L',':
    case L'-':
    case L'.':
    case L'E':
    case L'e': return;
    default:
        if (c >= L'0' && c <= L'9') return;
        Msg.CharCode = 0;
    }
}

void TDefaultEditPlugin::CorrectEditData(String& NewData) {
    if (FNumberOnly) NewData = FormatNumText(NewData, FDecimal);
}

void TDefaultEditPlugin::ButtonClick() { FGrid.DoEditorButtonClick(); }
