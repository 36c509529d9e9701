// What the tests of the built control share: its identities, file helpers, late-bound calls, and a
// host window with the system's ActiveX container and the host's own message loop.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "runtime/Interface.h"
#include "runtime/String.h"
#include "runtime/Variant.h"
#include "support/DialogWatcher.h"
#include "support/Files.h"
#include "support/TempFolder.h"

inline constexpr CLSID ViewClsid = detail::ParseGuid("13C9C48C-94FE-4073-9772-692432785B1C");
inline constexpr IID ViewIid = detail::ParseGuid("C91B1A84-D720-463B-AE5A-E4C5DBF3AA20");
inline constexpr IID EventsIid = detail::ParseGuid("A1EAC4FE-51C8-4670-B1CF-C7BD44A029B7");
inline constexpr GUID LibId = detail::ParseGuid("146F4D40-E0BD-450E-A2CF-E0E5C5B93005");

// The control library of the build folder.
String OcxPath();
// A file of the sample cards in the source tree.
String SampleFile(StringView name);
// A sample text as the host has it (the files are GBK).
String SampleText(StringView name);

// Calls a method or reads a property by name, arguments in call order.
TVariant CallByName(IDispatch* object, StringView name, std::initializer_list<TVariant> args = {});

// Writes a property by name.
void PutByName(IDispatch* object, StringView name, const TVariant& value);

// Pumps the thread's messages as a host does, giving keys to the active object first, until the input
// sent so far and what it brought about have been handled (see WaitForInput).
void HostLoop(IOleInPlaceActiveObject* active = nullptr);

// Pumps as HostLoop does until `done()` holds or `ms` have passed; gives its last answer.
bool HostLoopUntil(const std::function<bool()>& done, IOleInPlaceActiveObject* active = nullptr, int ms = 10000);

// A top-level window of the test holding one container window per control, side by side.
class THostWindow {
public:
    explicit THostWindow(int controls = 1, int width = 760, int height = 520);
    ~THostWindow();
    THostWindow(const THostWindow&) = delete;
    THostWindow& operator=(const THostWindow&) = delete;

    HWND Handle() const noexcept { return FWindow; }
    HWND Container(int index = 0) const noexcept { return FContainers[index]; }
    Ref<IDispatch> Control(int index = 0);
    // Destroys the window: the containers close and release their controls.
    void Close();

private:
    HWND FWindow = nullptr;
    HWND FContainers[2] = {};
};

// Pushes the sample texts and the workbook template of the card fixtures; no box may come up.
void PushSamples(IDispatch* control, TDialogWatcher& watcher);

// Calls DoOpenFile and opens `file` in its dialog; gives the call's result.
String OpenThroughDialog(IDispatch* control, TDialogWatcher& watcher, const String& file);

// One control in a host window, the sample texts pushed; the watcher answers its boxes and dialogs.
class HostedControl : public testing::Test {
protected:
    void SetUp() override;
    // Opens a copy of the sample cards through the dialog; gives DoOpenFile's result.
    String OpenSampleCards();

    TTempFolder FFolder;
    TDialogWatcher FWatcher;
    THostWindow FHost;
    Ref<IDispatch> FControl;
};
