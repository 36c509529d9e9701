// Counters of what a test may leave behind: windows of this thread, GDI objects and the bytes that
// operator new holds; and a watcher that answers the message boxes of this process from its own
// thread, keeping their texts.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/String.h"
#include "runtime/Windows.h"

int ThreadWindowCount();
// GetGuiResources where the system counts them; where it answers 0 (Wine), the process's GDI handle table.
int GdiObjectCount();
// Bytes that operator new has given out and not yet got back (this program replaces it).
long long LiveHeapBytes();

class TBoxWatcher {
public:
    TBoxWatcher();
    ~TBoxWatcher();
    // The texts of the boxes answered so far ("caption|text").
    std::vector<String> Texts();
    // Waits up to `ms` (pumping messages) until `count` boxes have been answered.
    bool WaitFor(size_t count, int ms);

private:
    void Run();
    std::atomic<bool> FStop{false};
    std::mutex FLock;
    std::vector<String> FTexts;
    std::thread FThread;
};

// Presses and releases keys of the keyboard through the system's input queue.
void SendKey(WORD key, bool shift = false, bool alt = false);
void SendText(StringView text);
// Handles messages for `ms` milliseconds.
void Pump(int ms);
