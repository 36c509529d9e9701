// The control of the test library.
#pragma once

#include <memory>

#include "AxTest.h"
#include "com/site/OleControl.h"
#include "ui/standard/Button.h"
#include "ui/standard/Edit.h"
#include "ui/standard/ListBox.h"

class TTestControl : public TActiveXControl<IAxTest, AxTestControl, IAxTestEvents> {
public:
    TTestControl();
    ~TTestControl() override;

    HRESULT STDMETHODCALLTYPE get_Text(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE put_Text(BSTR value) override;
    HRESULT STDMETHODCALLTYPE get_Items(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_ItemIndex(LONG* value) override;
    HRESULT STDMETHODCALLTYPE get_FocusName(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_ActiveLog(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_Font(IFontDisp** value) override;
    HRESULT STDMETHODCALLTYPE put_Font(IFontDisp* value) override;
    HRESULT STDMETHODCALLTYPE putref_Font(IFontDisp* value) override;

protected:
    TCustomForm& Form() override { return *FForm; }
    std::vector<TControlProperty> Properties() override;

private:
    void Submit();

    std::unique_ptr<TForm> FForm;
    TEdit* FEdit;
    TButton* FButton;
    TListBox* FList;
    String FActiveLog;
};
