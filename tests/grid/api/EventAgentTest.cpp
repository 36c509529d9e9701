// The event agent asks its listeners in the order they were added, stops a Before round at the first
// veto, and reaches every listener with Convert and After notifications.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "grid/api/GridDataEventAgent.h"
#include "grid/api/GridError.h"
#include "support/Expect.h"

namespace {

using TLog = std::vector<String>;

// Puts one space between entries and none at either end, so an expected log can be written as a
// single literal. An empty log gives an empty string.
String Join(const TLog& log) {
    String s;
    for (const String& e : log) s += (s.empty() ? L"" : L" ") + e;
    return s;
}

// Listens to every cell, edit, show-text, merge and update notification; logs "Name.Method" and refuses
// a Before notification when told to.
class TCellRecorder : public ComObject<IGridCellListener, ICellEditListener, ICellShowTextConvertor, ICellMergeListener,
                                       IGridUpdateListener> {
public:
    // Only a reference to the log is kept, so the log must outlive the recorder. The tests declare
    // the log before the agent and the recorders, which makes it the last of them to be destroyed.
    TCellRecorder(TLog& log, String name, bool refuse) : FLog(log), FName(std::move(name)), FRefuse(refuse) {}

    // The name is appended to the text instead of replacing it, so the result shows both who
    // converted and in which order: "x" becomes "xA" after A and "xAB" after B.
    void ConvertData(TSender*, int, int, String& Data) override { Data += Note(L"ConvertData"); }
    void AfterDataChange(TSender*, int, int) override { Note(L"AfterDataChange"); }
    // The logged names are shorter than the method names here: BeforeData, BeforeProp and
    // BeforeEdit. Expected logs must use the short form.
    void BeforeDataChange(TSender*, int, int, String&, bool& CanChange) override { Vote(L"BeforeData", CanChange); }
    // The property pointer is never used, which is why the tests may pass nullptr for it.
    void ConvertProp(TSender*, int, int, ICellProperty*) override { Note(L"ConvertProp"); }
    void AfterPropChange(TSender*, int, int, int, int) override { Note(L"AfterPropChange"); }
    void BeforePropChange(TSender*, int, int, int, int, ICellProperty*, bool& CanChange) override {
        Vote(L"BeforeProp", CanChange);
    }
    void AfterDataEdit(TSender*, int, int) override { Note(L"AfterDataEdit"); }
    void BeforeDataEdit(TSender*, int, int, String&, bool& CanChange) override { Vote(L"BeforeEdit", CanChange); }
    void ConvertShowText(TSender*, int, int, const String&, String& ShowText) override {
        ShowText += Note(L"ConvertShowText");
    }
    void AfterMergeCells(TSender*, int, int, int, int) override { Note(L"AfterMerge"); }
    void BeforeMergeCells(TSender*, int, int, int, int, bool& DoMerge) override { Vote(L"BeforeMerge", DoMerge); }
    void AfterUnMergeCells(TSender*, int, int, int, int) override { Note(L"AfterUnMerge"); }
    void BeforeUnMergeCells(TSender*, int, int, int, int, bool& DoUnMerge) override {
        Vote(L"BeforeUnMerge", DoUnMerge);
    }
    void UpdateCells(TSender*, int, int, int, int) override { Note(L"UpdateCells"); }
    void UpdateConjCells(TSender*, int, int, int, int) override { Note(L"UpdateConjCells"); }

private:
    // Returns the name as well as logging the call, so the two text convertors can log and append
    // in one expression.
    String Note(const wchar_t* method) {
        FLog.push_back(FName + L"." + method);
        return FName;
    }
    // The call is logged before the vote, so a refusing listener still shows up as asked. The flag
    // is only ever lowered: an agreeing listener leaves it alone and cannot turn an earlier
    // refusal back into consent.
    void Vote(const wchar_t* method, bool& canChange) {
        Note(method);
        if (FRefuse) canChange = false;
    }
    TLog& FLog;
    String FName;
    bool FRefuse;
};

// The 14 axis notifications of one listener form, logged as "Name.Form.Method(arguments)".
template <class I> class TAxisLog : public I {
public:
    void AfterReset(TSender*, int a) override { Note(L"AfterReset", {a}); }
    void BeforeReset(TSender*, int a, bool& c) override { Vote(L"BeforeReset", {a}, c); }
    void AfterCountChange(TSender*, int a) override { Note(L"AfterCount", {a}); }
    void BeforeCountChange(TSender*, int a, bool& c) override { Vote(L"BeforeCount", {a}, c); }
    void AfterSizeChange(TSender*, int a, int b) override { Note(L"AfterSize", {a, b}); }
    void BeforeSizeChange(TSender*, int a, int b, bool& c) override { Vote(L"BeforeSize", {a, b}, c); }
    void AfterInsert(TSender*, int a, int b) override { Note(L"AfterInsert", {a, b}); }
    void BeforeInsert(TSender*, int a, int b, bool& c) override { Vote(L"BeforeInsert", {a, b}, c); }
    void AfterDelete(TSender*, int a, int b) override { Note(L"AfterDelete", {a, b}); }
    void BeforeDelete(TSender*, int a, int b, bool& c) override { Vote(L"BeforeDelete", {a, b}, c); }
    void AfterMove(TSender*, int a, int b, int d) override { Note(L"AfterMove", {a, b, d}); }
    void BeforeMove(TSender*, int a, int b, int d, bool& c) override { Vote(L"BeforeMove", {a, b, d}, c); }
    void AfterExchange(TSender*, int a, int b, int d) override { Note(L"AfterExchange", {a, b, d}); }
    void BeforeExchange(TSender*, int a, int b, int d, bool& c) override { Vote(L"BeforeExchange", {a, b, d}, c); }

    // These three are filled in by TAxisRecorder::Setup, because this template has no constructor
    // taking them. FLog must be set before the first notification, since Note uses it without a
    // null check.
    TLog* FLog = nullptr;
    String FName;
    bool FRefuse = false;

private:
    void Note(const wchar_t* method, std::initializer_list<int> args) {
        String s = FName + L"." + method + L"(";
        // A string that still ends in the opening bracket has no argument yet, so the comma is
        // left out there. For the arguments 2 and 3 the text grows from "C.col.BeforeInsert(" to
        // "C.col.BeforeInsert(2" and then "C.col.BeforeInsert(2,3", and the closing bracket is
        // added on the next line.
        for (int a : args) s += (s.back() == L'(' ? L"" : L",") + std::to_wstring(a);
        FLog->push_back(s + L")");
    }
    void Vote(const wchar_t* method, std::initializer_list<int> args, bool& canChange) {
        Note(method, args);
        if (FRefuse) canChange = false;
    }
};

// One object with the column and row forms and, when asked for, the general form; each form logs under
// its own name, so a test sees which form the agent called.
class TAxisRecorder : public TAxisLog<IGridAxisListener>,
                      public TAxisLog<IGridColListener>,
                      public TAxisLog<IGridRowListener> {
public:
    // The flag for the general form affects only QueryInterface. The axis base is set up in either
    // case, so it can log as soon as it is reached.
    TAxisRecorder(TLog& log, const String& name, bool refuse, bool general) : FGeneral(general) {
        Setup<IGridAxisListener>(log, name + L".axis", refuse);
        Setup<IGridColListener>(log, name + L".col", refuse);
        Setup<IGridRowListener>(log, name + L".row", refuse);
    }
    virtual ~TAxisRecorder() = default;
    // Each of the three accessors converts this to a different base, and so to a different
    // interface pointer. A listener must be removed with the same form it was added with, as the
    // tests do.
    IGridColListener* Col() { return this; }
    IGridRowListener* Row() { return this; }
    IGridAxisListener* Axis() { return this; }

    // One set of QueryInterface, AddRef and Release overrides those of all three interfaces, so
    // the whole object has a single reference count whichever form is held.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        // IUnknown is answered with the column form every time, because COM requires the same
        // pointer for each such query on an object. The accessors matter here: out is an untyped
        // pointer, so storing this directly would not give the address of the requested interface.
        if (IsEqualIID(iid, IidOf<IGridColListener>()) || IsEqualIID(iid, IID_IUnknown))
            *out = Col();
        else if (IsEqualIID(iid, IidOf<IGridRowListener>()))
            *out = Row();
        else if (FGeneral && IsEqualIID(iid, IidOf<IGridAxisListener>()))
            *out = Axis();
        // The count goes up only after a form was found. A failed query leaves null in out and no
        // reference for the caller to release.
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FRefs; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The new count is kept in a local variable because the member is gone once the object has
        // deleted itself. The count is a plain number, so the object is meant for one thread.
        const ULONG n = --FRefs;
        if (n == 0) delete this;
        return n;
    }

private:
    template <class I> void Setup(TLog& log, const String& name, bool refuse) {
        // The qualified names are required: each of the three bases has its own FLog, FName and
        // FRefuse, and an unqualified name would be ambiguous.
        TAxisLog<I>::FLog = &log;
        TAxisLog<I>::FName = name;
        TAxisLog<I>::FRefuse = refuse;
    }
    bool FGeneral;
    // Starts at 1 for the creator's own reference, which the tests hand over with Ref::Adopt after
    // new.
    ULONG FRefs = 1;
};

// Every Before notification that a listener may refuse, fired once; the result is the flag afterwards.
struct TVetoKind {
    const wchar_t* Name;
    // Each function starts its flag at true, so false can only come from the agent or from one of
    // its listeners.
    std::function<bool(TGridDataEventAgent&)> Fire;
};

// Five cell events are followed by the seven axis events, each of those fired for either columns
// or rows. A kind added here also needs its listener registered in the loop of the test below,
// otherwise nobody would be asked and the cases with a refusal would fail.
const TVetoKind VetoKinds[] = {
    {L"BeforeDataChange",
     [](TGridDataEventAgent& a) {
         String text = L"x";
         bool can = true;
         a.BeforeDataChange(1, 1, text, can);
         return can;
     }},
    {L"BeforePropChange",
     [](TGridDataEventAgent& a) {
         bool can = true;
         // No property is needed, as the recorder only logs the call and votes.
         a.BeforePropChange(1, 1, 2, 2, nullptr, can);
         return can;
     }},
    {L"BeforeDataEdit",
     [](TGridDataEventAgent& a) {
         String text;
         bool can = true;
         a.BeforeDataEdit(1, 1, text, can);
         return can;
     }},
    {L"BeforeMergeCells",
     [](TGridDataEventAgent& a) {
         bool can = true;
         a.BeforeMergeCells(1, 1, 2, 2, can);
         return can;
     }},
    {L"BeforeUnMergeCells",
     [](TGridDataEventAgent& a) {
         bool can = true;
         a.BeforeUnMergeCells(1, 1, 2, 2, can);
         return can;
     }},
    {L"BeforeColReset",
     [](TGridDataEventAgent& a) {
         bool can = true;
         a.BeforeColReset(4, can);
         return can;
     }},
    {L"BeforeRowCountChange",
     [](TGridDataEventAgent& a) {
         bool can = true;
         a.BeforeRowCountChange(4, can);
         return can;
     }},
    {L"BeforeColWidthChange",
     [](TGridDataEventAgent& a) {
         bool can = true;
         a.BeforeColWidthChange(1, 30, can);
         return can;
     }},
    {L"BeforeRowInsert",
     [](TGridDataEventAgent& a) {
         bool can = true;
         // The numbers are kept small on purpose: without a document the count is 2, so inserting
         // 2 gives 4, far from the limit that would raise an error instead of asking the
         // listeners.
         a.BeforeRowInsert(1, 2, can);
         return can;
     }},
    {L"BeforeColDelete",
     [](TGridDataEventAgent& a) {
         bool can = true;
         a.BeforeColDelete(1, 1, can);
         return can;
     }},
    {L"BeforeRowMove",
     [](TGridDataEventAgent& a) {
         bool can = true;
         a.BeforeRowMove(1, 3, 1, can);
         return can;
     }},
    {L"BeforeColExchange",
     [](TGridDataEventAgent& a) {
         bool can = true;
         a.BeforeColExchange(1, 3, 1, can);
         return can;
     }},
};

// The listeners' names of a log, each once per notification, in the order they were asked.
String Askers(const TLog& log) {
    String s;
    // Takes just the first character of each entry, so listener names must be one letter long.
    // "A.BeforeData" and "A.col.BeforeInsert(1,2)" both give A.
    for (const String& e : log) s += e.substr(0, 1);
    return s;
}

TEST(GridDataEventAgent, ListenersAreAskedInOrderAndTheFirstVetoEndsTheRound) {
    struct Case {
        const wchar_t* Votes; // one listener per letter: y agrees, n refuses
        // The letters of the listeners expected to be asked, the first listener being A. For the
        // votes "yny", A agrees, B refuses and C is never reached, which gives "AB" and false.
        const wchar_t* Asked;
        bool Result;
    };
    // The cases put the refusal first, in the middle and last. The empty one shows that without
    // listeners the flag stays true.
    const Case cases[] = {
        {L"", L"", true},     {L"y", L"A", true},     {L"n", L"A", false},     {L"yy", L"AB", true},
        {L"ny", L"A", false}, {L"yny", L"AB", false}, {L"yyn", L"ABC", false}, {L"yyyy", L"ABCD", true},
    };
    for (const TVetoKind& kind : VetoKinds) {
        for (const Case& c : cases) {
            TLog log;
            // Agent and log are new for each case, so no listener or entry carries over from the
            // one before.
            auto agent = MakeRef<TGridDataEventAgent>(nullptr);
            for (size_t i = 0; c.Votes[i]; ++i) {
                const String name(1, wchar_t(L'A' + i));
                const bool refuse = c.Votes[i] == L'n';
                // The local references end with each pass of the loop; the lists of the agent keep
                // the recorders alive until the event is fired. The cell and the axis recorder
                // share a letter, but any one kind reaches only one of them, so a letter appears
                // once per round.
                auto cells = MakeRef<TCellRecorder>(log, name, refuse);
                agent->AddCellListener(cells.Get());
                agent->AddCellEditListener(cells.Get());
                agent->AddMergeListener(cells.Get());
                auto axis = Ref<TAxisRecorder>::Adopt(new TAxisRecorder(log, name, refuse, false));
                agent->AddColAxisListener(axis->Col());
                agent->AddRowAxisListener(axis->Row());
            }
            // Without this, a single agreeing listener would already have four entries, a Before
            // and an After reset for each axis, and Askers would give "AAAAA" instead of "A".
            log.clear(); // the count announcements of the axis listeners
            EXPECT_EQ(kind.Fire(*agent), c.Result) << ToUtf8(kind.Name) << " " << ToUtf8(c.Votes);
            EXPECT_EQ(Askers(log), c.Asked) << ToUtf8(kind.Name) << " " << ToUtf8(c.Votes);
        }
    }
}

// Both recorders are set to refuse, which shows that the refusal plays no part in notifications
// that carry no flag.
TEST(GridDataEventAgent, ConvertAndAfterNotificationsReachEveryListener) {
    TLog log;
    auto agent = MakeRef<TGridDataEventAgent>(nullptr);
    auto a = MakeRef<TCellRecorder>(log, L"A", true);
    auto b = MakeRef<TCellRecorder>(log, L"B", true);
    for (auto* r : {a.Get(), b.Get()}) {
        agent->AddCellListener(r);
        agent->AddShowTextConvertor(r);
        agent->AddMergeListener(r);
        agent->AddUpdateListener(r);
    }
    // Each convertor works on what the one before it gave.
    String data = L"x";
    agent->ConvertData(1, 1, data);
    EXPECT_EQ(data, L"xAB");
    String show = L"s";
    // The third argument is the cell's data and is ignored by the recorder; only the show text,
    // which starts as "s", is extended.
    agent->ConvertShowText(1, 1, L"x", show);
    EXPECT_EQ(show, L"sAB");
    // Drops the entries of the two conversions, so the comparison below covers only the seven
    // calls that follow.
    log.clear();
    agent->ConvertProp(1, 1, nullptr);
    agent->AfterDataChange(1, 1);
    agent->AfterPropChange(1, 1, 2, 2);
    agent->AfterMergeCells(1, 1, 2, 2);
    agent->AfterUnMergeCells(1, 1, 2, 2);
    agent->UpdateCells(1, 1, 2, 2);
    agent->UpdateConjCells(1, 1, 2, 2);
    // Seven events with two listeners give fourteen entries. Each event reaches A and then B
    // before the next one starts.
    EXPECT_EQ(Join(log), L"A.ConvertProp B.ConvertProp A.AfterDataChange B.AfterDataChange A.AfterPropChange "
                         L"B.AfterPropChange A.AfterMerge B.AfterMerge A.AfterUnMerge B.AfterUnMerge A.UpdateCells "
                         L"B.UpdateCells A.UpdateConjCells B.UpdateConjCells");
}

TEST(GridDataEventAgent, ListsKeepOneEntryPerListenerAndReportEveryChange) {
    TLog log;
    auto agent = MakeRef<TGridDataEventAgent>(nullptr);
    int changes = 0;
    // The agent is captured by reference. A captured copy of the counted reference would be stored
    // inside the agent itself and keep it alive for good.
    agent->OnChange = [&](TSender* sender) {
        EXPECT_EQ(sender, agent.Get());
        ++changes;
    };
    auto a = MakeRef<TCellRecorder>(log, L"A", false);
    EXPECT_FALSE(agent->HasUpdateListeners());
    agent->AddUpdateListener(a.Get());
    agent->AddUpdateListener(a.Get());
    // The second call adds no entry but is still reported, so the handler counts calls and not
    // entries. The single line in the log below proves that the list holds the listener once.
    EXPECT_EQ(changes, 2);
    agent->UpdateCells(1, 1, 1, 1);
    EXPECT_EQ(Join(log), L"A.UpdateCells");
    EXPECT_TRUE(agent->HasUpdateListeners());
    agent->RemoveUpdateListener(a.Get());
    // One removal is enough after two additions, because there was only one entry to remove.
    EXPECT_FALSE(agent->HasUpdateListeners());
    EXPECT_EQ(changes, 3);
    // The lists hold counted references: a listener lives as long as it is registered.
    agent->AddCellListener(a.Get());
    // One reference belongs to the test and one to the cell list. The count would be 3 if the
    // update list had not given up its own on removal.
    EXPECT_EQ(a->RefCount(), 2u);
    agent->RemoveCellListener(a.Get());
    EXPECT_EQ(a->RefCount(), 1u);
    EXPECT_FALSE(agent->HasCellListeners());
}

TEST(GridDataEventAgent, AxisListenersHearTheCountAndEveryEventThroughTheRightForm) {
    TLog log;
    auto agent = MakeRef<TGridDataEventAgent>(nullptr);
    // Only the column form: every event arrives through it.
    auto colOnly = Ref<TAxisRecorder>::Adopt(new TAxisRecorder(log, L"C", false, false));
    agent->AddColAxisListener(colOnly->Col());
    // Without a document the announced count is 2.
    EXPECT_EQ(Join(log), L"C.col.BeforeReset(2) C.col.AfterReset(0)");
    log.clear();
    bool can = true;
    agent->BeforeColInsert(2, 3, can);
    agent->AfterColInsert(2, 3);
    agent->AfterColWidthChange(4, 70);
    agent->AfterColMove(1, 5, 2);
    // The agent's column events arrive under the general names of the listener form: the width
    // change is logged as AfterSize.
    EXPECT_EQ(Join(log),
              L"C.col.BeforeInsert(2,3) C.col.AfterInsert(2,3) C.col.AfterSize(4,70) C.col.AfterMove(1,5,2)");
    // C leaves the agent here, which the last check of this test relies on.
    agent->RemoveColAxisListener(colOnly->Col());
    EXPECT_FALSE(agent->HasColAxisListeners());

    // An object with the general form is called through it, but the announcement goes to the form given.
    log.clear();
    // The last argument lets QueryInterface hand out the general form, so later events can carry
    // the "B.axis" name although only the row form is passed in.
    auto both = Ref<TAxisRecorder>::Adopt(new TAxisRecorder(log, L"B", false, true));
    agent->AddRowAxisListener(both->Row());
    agent->AfterRowDelete(3, 1);
    agent->AfterRowExchange(1, 2, 1);
    EXPECT_EQ(Join(log),
              L"B.row.BeforeReset(2) B.row.AfterReset(0) B.axis.AfterDelete(3,1) B.axis.AfterExchange(1,2,1)");
    // Row events do not reach column listeners and the other way round.
    log.clear();
    // B is registered for rows only and C has been removed, so a column event finds no listener
    // and the log stays empty.
    agent->AfterColCountChange(9);
    EXPECT_EQ(Join(log), L"");
}

TEST(GridDataEventAgent, CountsAboveTheLimitAreRefusedBeforeAnyListener) {
    TLog log;
    auto agent = MakeRef<TGridDataEventAgent>(nullptr);
    auto a = Ref<TAxisRecorder>::Adopt(new TAxisRecorder(log, L"A", false, false));
    agent->AddColAxisListener(a->Col());
    agent->AddRowAxisListener(a->Row());
    log.clear();
    const int limit = TGridAxisListeners::MaxAxisCount;
    bool can = true;
    // Exactly the limit is still allowed. The insertion below reaches it too: 2 existing rows and
    // limit - 2 new ones make the limit.
    agent->BeforeColCountChange(limit, can);
    agent->BeforeRowReset(limit, can);
    agent->BeforeRowInsert(1, limit - 2, can); // the count without a document is 2
    EXPECT_TRUE(can);
    // One entry for each of the three calls: the recorder is in both lists, but an event goes to
    // the list of its own axis only.
    EXPECT_EQ(log.size(), 3u);
    log.clear();
    EXPECT_RAISES(agent->BeforeColCountChange(limit + 1, can), EGridError, L"表格栏数过多，操作被取消");
    EXPECT_RAISES(agent->BeforeColReset(limit + 1, can), EGridError, L"表格栏数过多，操作被取消");
    // With the 2 existing columns this makes limit + 1, the first count that is refused, although
    // the number inserted is itself below the limit.
    EXPECT_RAISES(agent->BeforeColInsert(1, limit - 1, can), EGridError, L"表格栏数过多，操作被取消");
    // Columns and rows raise different texts, so these checks also show that the error names the
    // right axis.
    EXPECT_RAISES(agent->BeforeRowCountChange(limit + 1, can), EGridError, L"表格行数过多，操作被取消");
    EXPECT_RAISES(agent->BeforeRowInsert(1, limit, can), EGridError, L"表格行数过多，操作被取消");
    // The errors came before any listener was asked, so no listener has prepared for a change that
    // does not happen.
    EXPECT_TRUE(log.empty());
}

TEST(GridDataEventAgent, SenderIsTheGridObjectUntilSetOtherwise) {
    // Both objects are declared before the agents and so outlive them; the agents are given plain
    // pointers.
    TNativeBase document, other;
    auto agent = MakeRef<TGridDataEventAgent>(&document);
    EXPECT_EQ(agent->GetEventSender(), &document);
    agent->SetEventSender(&other);
    EXPECT_EQ(agent->GetEventSender(), &other);
    agent->GridObjectDestroyed();
    // A sender that was set explicitly is a different object from the grid, so the end of the grid
    // object leaves it in place and clears only GridObject.
    EXPECT_EQ(agent->GetEventSender(), &other);
    EXPECT_EQ(agent->GridObject(), nullptr);
    auto second = MakeRef<TGridDataEventAgent>(&document);
    second->GridObjectDestroyed();
    // Here the sender was still the grid object itself, so it is cleared as well and does not
    // point to an object that has gone.
    EXPECT_EQ(second->GetEventSender(), nullptr);
}

} // namespace
