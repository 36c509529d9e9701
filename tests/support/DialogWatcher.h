// Answers the message boxes and common file dialogs that the code under test shows, as a user would:
// a thread finds each dialog of this process (window class #32770), records its caption and text,
// types a file name into a file dialog, and presses a button. The libraries under test need no hooks.
//
//     TDialogWatcher watcher;
//     watcher.Answer(IDNO);                        // the next box gets No
//     watcher.AnswerFile(folder.File(L"a.csv"));   // the next file dialog opens a.csv
//     ... code that shows them ...
//     EXPECT_EQ(watcher.Seen()[0].Text, L"...");
//
// A dialog with no answer queued gets Cancel, or No, or OK, whichever it has, so that no test hangs.
#pragma once

#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/String.h"
#include "runtime/Windows.h"

struct TSeenDialog {
    String Caption;
    String Text; // the message of a box; empty for a file dialog
    bool FileDialog = false;
    int Button = 0;        // the control id pressed (IDOK, IDCANCEL, IDYES, IDNO, ...); 0 when none fitted
    bool Answered = false; // an answer was queued for it (false: it got the default)
};

struct TDialogAnswer {
    int Button = IDOK;
    String FileName; // typed into a file dialog's name box before the button is pressed
};

class TDialogWatcher {
public:
    TDialogWatcher();
    TDialogWatcher(const TDialogWatcher&) = delete;
    TDialogWatcher& operator=(const TDialogWatcher&) = delete;
    ~TDialogWatcher();

    // Answers are used in the order queued, one for each dialog.
    void Answer(int button);
    void AnswerFile(String fileName, int button = IDOK);

    std::vector<TSeenDialog> Seen() const;
    // Waits up to `milliseconds` until `count` dialogs have been seen; for dialogs of other threads.
    bool WaitFor(size_t count, unsigned milliseconds) const;

private:
    void Watch(const std::stop_token& stop);
    void Handle(HWND dialog);
    TDialogAnswer NextAnswer(bool& queued);

    mutable std::mutex FLock;
    std::deque<TDialogAnswer> FAnswers;
    std::vector<TSeenDialog> FSeen;
    std::jthread FThread; // last: it starts once the rest is built and stops before the rest goes
};
