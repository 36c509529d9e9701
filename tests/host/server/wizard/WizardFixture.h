// The fixture of the wizard's host tests: QORTransport.dll alone in a folder with a small asset file,
// its calls on a thread of their own, and what a user does at the wizard's sheets.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Driver.h"
#include "Json.h"
#include "com/ComBstr.h"
#include "runtime/Stream.h"
#include "support/TempFolder.h"

inline String Argument(int i) { return i < __argc ? FromAnsi(__argv[i]) : String(); }

inline const String FS = L"\x03\x1D", RS = L"\x03\x1E";
inline const String Fields = L"数据列=编号,名称,数量";

inline void WriteFile(const String& path, const AnsiString& bytes) {
    TFileStream file(path, FileMode::Create);
    if (!bytes.empty()) file.WriteBuffer(bytes.data(), int32_t(bytes.size()));
}

inline String ReadFile(const String& path) {
    if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return L"<missing>";
    TMemoryStream m;
    m.LoadFromFile(path);
    return FromGbk(AnsiView(static_cast<const char*>(m.Memory()), size_t(m.GetSize())));
}

class Wizard : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new TTempFolder;
        ASSERT_TRUE(::CopyFileW(Argument(1).c_str(), folder->File(L"QORTransport.dll").c_str(), FALSE));
        WriteFile(folder->File(L"assets.txt"),
                  ToGbk(L"编号,名称,数量\r\nA001, 办公桌 ,5\r\nA002,椅子,0\r\nA003,東芝笔记本,3\r\n"));
        server = new TServerThread(folder->File(L"QORTransport.dll"));
        ASSERT_TRUE(server->Ready());
    }
    static void TearDownTestSuite() {
        delete server;
        delete folder;
    }

    // A test that failed half-way leaves no window open: boxes are answered, the wizard is closed.
    void TearDown() override {
        if (server->Done()) return;
        Capture((std::string("failed_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()).c_str());
        for (int i = 0; i < 10 && !server->Done(); ++i) {
            if (TBox box = WaitBox(500); box.Wnd) Answer(box, ::GetDlgItem(box.Wnd, IDOK) ? IDOK : IDNO);
            for (const wchar_t* caption : {L"公式编辑", L"配置向导"})
                if (HWND w = TopWindow(caption)) ::PostMessageW(w, WM_CLOSE, 0, 0);
            PumpUntil([] { return server->Done(); }, 1000);
        }
    }

    static DWORD Ui() { return server->ThreadId(); }
    static HWND Button(HWND wizard, StringView text) { return WaitText(wizard, text); }
    static void Next(HWND wizard) {
        HWND next = FindText(wizard, L"下一步(&N)");
        if (!next) next = FindText(wizard, L"完成(&F)");
        ASSERT_TRUE(next);
        const bool finishing = WindowText(next) == L"完成(&F)";
        if (finishing) {
            // The last click may end the call at once; a second one would land elsewhere.
            Click(next);
            PumpUntil([&] { return server->Done() || ScreenSignature().find(L"完成(&F)") == String::npos; }, 4000);
            return;
        }
        ASSERT_TRUE(Press(next));
    }

    // The wizard once it is the active window with the focus inside: a click before that only activates it.
    static HWND OpenWizard() {
        HWND wizard = WaitTopWindow(L"配置向导");
        EXPECT_TRUE(wizard);
        EXPECT_TRUE(PumpUntil([&] {
            HWND focus = FocusOf(Ui());
            return ::GetForegroundWindow() == wizard && focus && ::IsChild(wizard, focus);
        }));
        return wizard;
    }
    // The scheme page: a new scheme of that name.
    static void NewScheme(HWND wizard, StringView name) {
        ASSERT_TRUE(WaitText(wizard, L"新建方案导入"));
        // The task's button paints its check only: a lost click shows as the wrong sheet after Next.
        for (int attempt = 0; attempt < 3; ++attempt) {
            Click(FindText(wizard, L"新建方案导入"));
            Next(wizard);
            if (WaitText(wizard, L"名称(&M):")) break;
            if (FindText(wizard, L"导入引擎(&E):")) {
                ASSERT_TRUE(Press(FindText(wizard, L"上一步(&B)")));
            }
            ASSERT_TRUE(WaitText(wizard, L"新建方案导入"));
        }
        ASSERT_TRUE(WaitText(wizard, L"名称(&M):"));
        ASSERT_TRUE(Retype(FindClass(wizard, L"Edit").at(0), name, Ui()));
        Next(wizard);
    }
    // An engine sheet: the engine chosen with the keys, then Next.
    static void ChooseEngine(HWND wizard, StringView label, StringView name) {
        ASSERT_TRUE(WaitText(wizard, label));
        HWND list = FindClass(wizard, L"ComboBox").at(0);
        SendKey('E', false, true);
        ASSERT_TRUE(PumpUntil([&] { return FocusOf(Ui()) == list; }));
        for (int i = 0; i < 4 && WindowText(list) != name; ++i) {
            const String was = WindowText(list);
            SendKey(i < 2 ? VK_DOWN : VK_UP);
            PumpUntil([&] { return WindowText(list) != was; }, 1000);
        }
        ASSERT_EQ(ToUtf8(WindowText(list)), ToUtf8(name));
    }
    // The text engine's three import pages, up to the column preview.
    static void TextImportPages(HWND wizard, const String& file, const char* shots = nullptr) {
        ASSERT_TRUE(WaitText(wizard, L"请选择您要打开的文件:"));
        if (shots) Shot((std::string(shots) + "_file").c_str());
        ASSERT_TRUE(Retype(FindClass(wizard, L"Edit").at(0), file, Ui()));
        HWND always = FindText(wizard, L"总是从该文件导入"); // the scheme keeps the file
        ASSERT_TRUE(always);
        ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(always); }));
        Click(always);
        SendKey(VK_RETURN); // the default button of the wizard, from inside the engine's page
        ASSERT_TRUE(WaitText(wizard, L"文件预览:"));
        auto edits = FindClass(wizard, L"Edit");
        ASSERT_GE(edits.size(), 4u);
        ASSERT_TRUE(Retype(edits[1], L"1", Ui())); // skip the title line
        ASSERT_TRUE(Retype(edits[3], L"1", Ui())); // and take the titles from it
        if (shots) Shot((std::string(shots) + "_format").c_str());
        Next(wizard);
        ASSERT_TRUE(WaitText(wizard, L"列分隔符(&R)"));
        ASSERT_TRUE(Retype(FindClass(wizard, L"Edit").at(0), L"逗号", Ui()));
        ASSERT_TRUE(PumpUntil([&] {
            auto lists = FindClass(wizard, WC_LISTVIEWW);
            HWND header = lists.empty() ? nullptr : HWND(::SendMessageW(lists[0], LVM_GETHEADER, 0, 0));
            return header && ::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0) == 3;
        }));
        if (shots) Shot((std::string(shots) + "_columns").c_str());
    }

    // The mapping sheet's list: its rows are painted, so a row is found by its place.
    static HWND MappingGrid(HWND wizard) {
        HWND label = WaitText(wizard, L"过滤条件:");
        if (!label) return nullptr;
        HWND sheet = ::GetParent(label), best = nullptr;
        for (HWND w = ::GetWindow(sheet, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
            RECT r;
            ::GetWindowRect(w, &r);
            if (ClassOf(w) == L"VtControl" && r.bottom - r.top > 100) best = w;
        }
        return best;
    }
    static constexpr int RowPitch = 20;
    static POINT RowPoint(HWND grid, int item, int x) {
        POINT p{x, (item + 1) * RowPitch + RowPitch / 2};
        ::ClientToScreen(grid, &p);
        return p;
    }
    // Clicks the expression of a row and waits for its editor.
    static HWND ExpressionEditor(HWND grid, int item) {
        HWND edit = nullptr;
        auto ready = [&] {
            auto edits = FindClass(grid, L"Edit");
            if (edits.empty()) return false;
            RECT r;
            ::GetWindowRect(edits[0], &r);
            const POINT p = RowPoint(grid, item, 220);
            edit = edits[0];
            return r.top <= p.y && p.y < r.bottom && FocusOf(Ui()) == edit;
        };
        for (int attempt = 0; attempt < 3; ++attempt) {
            ClickAt(RowPoint(grid, item, 220));
            if (PumpUntil(ready, 3000)) return edit;
        }
        return nullptr;
    }
    // The formula editor opened from a row's ellipsis or the filter's button.
    static HWND FormulaEditor() { return WaitTopWindow(L"公式编辑"); }
    static POINT ListBoxItem(HWND list, StringView text) {
        const LRESULT index = ::SendMessageW(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(String(text).c_str()));
        EXPECT_GE(index, 0);
        ::SendMessageW(list, LB_SETTOPINDEX, WPARAM(index), 0);
        RECT r{};
        ::SendMessageW(list, LB_GETITEMRECT, WPARAM(index), LPARAM(&r));
        POINT p{r.left + 10, (r.top + r.bottom) / 2};
        ::ClientToScreen(list, &p);
        return p;
    }
    static POINT ListViewItem(HWND list, int item) {
        RECT r{LVIR_BOUNDS, 0, 0, 0};
        ::SendMessageW(list, LVM_ENSUREVISIBLE, WPARAM(item), FALSE);
        ::SendMessageW(list, LVM_GETITEMRECT, WPARAM(item), LPARAM(&r));
        POINT p{r.left + 10, (r.top + r.bottom) / 2};
        ::ClientToScreen(list, &p);
        return p;
    }

    // Starts BuildConfigAndReadData with the scheme text held in `schemes` (in and out).
    static void StartRead(BSTR* schemes, ComBstr& result) {
        server->Start([schemes, &result](IDataTrans& t) {
            EXPECT_EQ(t.BuildConfigAndReadData(schemes, ComBstr(Fields).Get(), result.Put()), S_OK);
        });
    }
    // A stored scheme chosen on the scheme page (task 0), then Next.
    static void UseScheme(HWND wizard, StringView name) {
        ASSERT_TRUE(WaitText(wizard, L"删除(&D)"));
        SelectScheme(wizard, name);
        Next(wizard);
    }

    static void SelectScheme(HWND wizard, StringView name) {
        HWND list = FindClass(wizard, WC_LISTVIEWW).at(0);
        int item = -1; // by its exact name: the list's own search ignores letter case
        for (int i = 0; i < int(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) && item < 0; ++i) {
            wchar_t text[256] = {};
            LVITEMW it{};
            it.pszText = text;
            it.cchTextMax = 256;
            ::SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(i), LPARAM(&it));
            if (name == text) item = i;
        }
        ASSERT_GE(item, 0);
        RECT r{LVIR_BOUNDS, 0, 0, 0};
        ::SendMessageW(list, LVM_GETITEMRECT, WPARAM(item), LPARAM(&r));
        POINT p{r.left + 20, (r.top + r.bottom) / 2};
        ::ClientToScreen(list, &p);
        ClickAt(p);
        ASSERT_TRUE(
            PumpUntil([&] { return ::SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED) == item; }));
    }
    // A box that must come now: its text, answered with a button.
    static String Expect(int button, const char* shot = nullptr) {
        TBox box = WaitBox();
        EXPECT_TRUE(box.Wnd);
        if (!box.Wnd) return L"<no box>";
        if (shot) Shot(shot);
        EXPECT_TRUE(Answer(box, button));
        return box.Caption + L":" + box.Text;
    }
    static void StartWrite(BSTR* schemes, const String& data, ComBstr& result) {
        server->Start([schemes, data, &result](IDataTrans& t) {
            EXPECT_EQ(t.BuildConfigAndWriteData(schemes, ComBstr(data).Get(), ComBstr(Fields).Get(), result.Put()),
                      S_OK);
        });
    }

    static inline TTempFolder* folder = nullptr;
    static inline TServerThread* server = nullptr;
};
