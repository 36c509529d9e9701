// The base of an engine's configuration pages: a borderless form that docks into a window of the
// host, counts its own references (the last release frees it) and walks a sequence of pages that
// its descendant chooses. While docked, its working engine is a live handle that the host may use.
#pragma once

#include <vector>

#include "controls/TabControls.h"
#include "controls/VyxControls.h"
#include "engine/framework/Transport.h"
#include "ui/forms/Form.h"

class TCustomConfig : public TForm, public ComObject<IEngineConfig> {
public:
    TCustomConfig();
    ~TCustomConfig() override;
    // The form's life is its reference count: Release is the interface's, never the form's delayed free.
    using ComObject<IEngineConfig>::AddRef;
    using ComObject<IEngineConfig>::Release;

    // ITransConfigWise, IEngineConfig
    bool Init(HWND parent, int32_t mode) override;
    void Fina() override;
    bool IsBOF() override;
    bool IsEOF() override;
    bool CheckSucceed() override = 0;
    void Update() override = 0;
    // Moving past either end of the sequence stays where it is; without pages nothing is shown.
    void First() override;
    void Last() override;
    void Next() override;
    void Previous() override;
    Ref<ITransPort> GetPort() override;

    // The form's working engine: the one the host sees through the port; none in the base.
    virtual Ref<ITransEngine> GetEngine() { return nullptr; }
    // Shows the page with that number.
    virtual void ShowPage(int32_t page) = 0;

    int32_t Mode() const { return FMode; }
    const std::vector<int32_t>& Pages() const { return FPages; }
    int32_t PageIndex() const { return FPageIndex; }
    // The number of the page shown, -1 before the first.
    int32_t CurrentPage() const;
    void SetPages(std::vector<int32_t> pages);

    bool CloseQuery() override;

protected:
    HRESULT QueryMore(REFIID iid, void** out) override;

    // Sends a status line through an engine's event sink, when it has one.
    static void SendStatus(ITransEngine* engine, StringView caption, StringView text);
    // A message box over the active window, captioned "提示"; `flags` gives the icon. The focus goes
    // back where it was: a host's plain window would otherwise keep it for itself.
    static void Tell(StringView text, unsigned flags);
    // Puts `path` into `edit`. Where it holds a character that a file name may not, says so, selects
    // that character and answers false.
    static bool ShowPath(TVyxButtonEdit& edit, const String& path);

protected:
    // Shows page `index` of `pages` (its OnShow runs, or `shown` when it was the page shown already).
    // When the focus was inside the form it moves to the first control of the new page.
    void TurnPage(TRuvCustomPageControl& pages, int index, const std::function<void(TControl&)>& shown);

private:
    void Go(int32_t index);
    int32_t FMode = 0;
    std::vector<int32_t> FPages;
    int32_t FPageIndex = -1;
    void* FEngineHandle = nullptr; // the working engine while it is in the live list
};
