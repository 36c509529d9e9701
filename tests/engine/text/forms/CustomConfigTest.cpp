#include <gtest/gtest.h>

#include "Pages.h"
#include "engine/exports/LiveHandles.h"
#include "engine/text/TxtImport.h"
#include "engine/text/forms/CustomConfig.h"

namespace {
// Records the pages it is asked to show; its working engine is a text import engine.
class TProbeConfig : public TCustomConfig {
public:
    explicit TProbeConfig(std::vector<int32_t> pages, bool* freed = nullptr)
        : FSequence(std::move(pages)), FFreed(freed) {}
    ~TProbeConfig() override {
        if (FFreed) *FFreed = true;
    }
    bool Init(HWND parent, int32_t mode) override {
        TCustomConfig::Init(parent, mode);
        SetPages(FSequence);
        return true;
    }
    bool CheckSucceed() override { return true; }
    void Update() override {}
    Ref<ITransEngine> GetEngine() override { return Ref<ITransEngine>(FEngine.Get()); }
    void ShowPage(int32_t page) override { Shown.push_back(page); }

    std::vector<int32_t> Shown;
    Ref<TTxtImport> FEngine = MakeRef<TTxtImport>();

private:
    std::vector<int32_t> FSequence;
    bool* FFreed;
};

} // namespace

// Moving past either end stays on the end page; no page outside the sequence is ever shown.
TEST(CustomConfig, WalksTheSequenceAndStaysInside) {
    THostWindow host;
    struct {
        std::vector<int32_t> Pages;
        const char* Moves; // F first, L last, N next, P previous
        std::vector<int32_t> Shown;
        bool Bof, Eof;
    } cases[] = {
        {{0}, "FNNP", {0, 0, 0, 0}, true, true},
        {{0, 1, 2}, "FNNNNP", {0, 1, 2, 2, 2, 1}, false, false},
        {{0, 1, 2}, "LPPPP", {2, 1, 0, 0, 0}, true, false},
        {{4, 7}, "FNLF", {4, 7, 7, 4}, true, false},
        {{}, "FLNP", {}, true, true}, // no sequence: nothing to show
    };
    for (const auto& c : cases) {
        auto form = Ref<TProbeConfig>::Adopt(new TProbeConfig(c.Pages));
        form->Init(host.Wnd, 2);
        for (const char* m = c.Moves; *m; ++m) {
            switch (*m) {
            case 'F': form->First(); break;
            case 'L': form->Last(); break;
            case 'N': form->Next(); break;
            case 'P': form->Previous(); break;
            }
        }
        EXPECT_EQ(form->Shown, c.Shown) << c.Moves;
        EXPECT_EQ(form->IsBOF(), c.Bof) << c.Moves;
        EXPECT_EQ(form->IsEOF(), c.Eof) << c.Moves;
        form->Fina();
    }
}

// While docked the form fills its host window and its working engine is a live handle.
TEST(CustomConfig, DocksAndRegistersItsWorkingEngine) {
    THostWindow host;
    bool freed = false;
    auto* raw = new TProbeConfig({0}, &freed);
    Ref<IEngineConfig> config = Ref<IEngineConfig>::Adopt(raw);
    void* engine = static_cast<ITransEngine*>(raw->FEngine.Get());
    EXPECT_FALSE(LiveHandles::FindEngine(engine));
    EXPECT_TRUE(config->Init(host.Wnd, 1));
    EXPECT_TRUE(LiveHandles::FindEngine(engine));
    EXPECT_EQ(::GetParent(raw->Handle()), host.Wnd);
    RECT client;
    ::GetClientRect(host.Wnd, &client);
    EXPECT_EQ(raw->Width(), client.right);
    EXPECT_EQ(raw->Height(), client.bottom);
    EXPECT_TRUE(config->GetPort());
    EXPECT_TRUE(config.As<ITransConfigWise>());
    EXPECT_FALSE(raw->CloseQuery()) << "no closing while someone holds it";
    config->Fina();
    EXPECT_FALSE(LiveHandles::FindEngine(engine));
    EXPECT_FALSE(raw->Visible());
    config = nullptr;
    EXPECT_TRUE(freed) << "the last reference frees the form";
}
