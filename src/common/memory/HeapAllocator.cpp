/*
 * Wraps one system heap for allocation, resizing and release, and keeps a single shared heap for
 * the library behind an atomic pointer. The constructor stores the serialisation flag because
 * later heap calls repeat it, and the maximum size because FreeAll needs it to build a like heap.
 * Failed allocations surface as EOutOfMemory, while other failures go through the Win32Error
 * helpers. The shared heap is made on demand under a lock, and a call to GlobalHeap after
 * FinishGlobalHeap makes a new one.
 */
#include "common/memory/HeapAllocator.h"

#include <atomic>
#include <mutex>

#include "common/memory/Win32Error.h"
#include "runtime/Format.h"

namespace {
constexpr const wchar_t* kOutOfHeap = L"堆内存不足，无法请求操作。请退出其他应用程序或配置更多资源再试！";

HANDLE NewHeap(int32_t serialize, int32_t initialSize, int32_t maxSize) {
    return CheckWin32Handle(::HeapCreate(DWORD(serialize), SIZE_T(initialSize), SIZE_T(maxSize)), L"创建堆内存失败");
}

String Address(const void* p) { return Format(L"%.8X", unsigned(uintptr_t(p))); }
} // namespace

THeapAllocator::THeapAllocator(bool threadSafe, int32_t initialSize, int32_t maxSize)
    : FMaxSize(maxSize), FSerialize(threadSafe ? 0 : HEAP_NO_SERIALIZE) {
    FHandle = NewHeap(FSerialize, initialSize, FMaxSize);
}

THeapAllocator::~THeapAllocator() {
    if (FHandle) ::HeapDestroy(FHandle);
}

void* THeapAllocator::Get(int32_t memSize) {
    // A negative size counts as 0, and HeapAlloc still returns a real block for 0 bytes, so even
    // that result has to be freed.
    void* p = ::HeapAlloc(FHandle, DWORD(FSerialize), SIZE_T(memSize < 0 ? 0 : memSize));
    if (!p) throw EOutOfMemory(kOutOfHeap);
    return p;
}

void* THeapAllocator::Alloc(int32_t memSize) {
    void* p = ::HeapAlloc(FHandle, DWORD(FSerialize) | HEAP_ZERO_MEMORY, SIZE_T(memSize < 0 ? 0 : memSize));
    if (!p) throw EOutOfMemory(kOutOfHeap);
    return p;
}

void* THeapAllocator::ReAlloc(void* memory, int32_t newSize, bool zeroMemory) {
    // HeapReAlloc needs an existing block, so null becomes a plain allocation with the same choice
    // of zeroing.
    if (!memory) return zeroMemory ? Alloc(newSize) : Get(newSize);
    ::SetLastError(0);
    const DWORD flags = DWORD(FSerialize) | (zeroMemory ? HEAP_ZERO_MEMORY : 0);
    void* p = ::HeapReAlloc(FHandle, flags, memory, SIZE_T(newSize < 0 ? 0 : newSize));
    if (p) return p;
    // The last error was cleared before the call, so 0 here means that this call set none, not
    // that an older code was left over.
    const DWORD code = ::GetLastError();
    // A failure that names no error is still a failure: the caller keeps its old block.
    if (code == ERROR_INSUFFICIENT_BUFFER || code == 0) throw EOutOfMemory(kOutOfHeap);
    throw EWin32Error(Format(L"堆内存(%s)重分配(%d)失败", Address(memory), newSize), code);
}

void THeapAllocator::FreeMem(void* memory) {
    if (!memory) return;
    if (!::HeapFree(FHandle, DWORD(FSerialize), memory))
        RaiseLastWin32Error(Format(L"释放堆内存(%s)失败", Address(memory)));
}

void THeapAllocator::FreeAll() {
    // The new heap is made first: if that throws, the old heap, its blocks and FHandle stay as
    // they were.
    HANDLE fresh = NewHeap(FSerialize, 0, FMaxSize);
    ::HeapDestroy(FHandle);
    FHandle = fresh;
}

void THeapAllocator::Compact() {
    ::SetLastError(0);
    // HeapCompact returns 0 for a failure and also for a heap with no free space. The cleared last
    // error tells them apart, since RaiseLastWin32Error returns quietly on code 0.
    if (::HeapCompact(FHandle, DWORD(FSerialize)) == 0) RaiseLastWin32Error(L"堆内存堆重整错误");
}

// ---- module state

namespace {
// Not a static object: blocks of static objects may outlive the order of destruction at exit, so
// the heap goes only when the library's unload asks for it.
std::mutex heapLock;
std::atomic<THeapAllocator*> globalHeap{nullptr};

const SYSTEM_INFO& SystemInfo() {
    static const SYSTEM_INFO info = [] {
        SYSTEM_INFO i{};
        ::GetSystemInfo(&i);
        return i;
    }();
    return info;
}
} // namespace

void StartGlobalHeap() { GlobalHeap(); }

THeapAllocator& GlobalHeap() {
    // The usual path takes no lock. The acquire load makes sure that a thread which sees the
    // pointer also sees the finished heap behind it.
    if (THeapAllocator* heap = globalHeap.load(std::memory_order_acquire)) return *heap;
    std::lock_guard<std::mutex> lock(heapLock);
    // Tested again under the lock, because another thread may have made the heap while this one
    // waited. The mutex already gives the ordering, so relaxed loads are enough.
    if (!globalHeap.load(std::memory_order_relaxed)) globalHeap.store(new THeapAllocator(true, 4096, 0));
    return *globalHeap.load(std::memory_order_relaxed);
}

void FinishGlobalHeap() {
    std::lock_guard<std::mutex> lock(heapLock);
    // The exchange leaves null behind, so a second call deletes nothing. References from
    // GlobalHeap and blocks of that heap are invalid afterwards.
    delete globalHeap.exchange(nullptr);
}

int32_t PageSize() { return int32_t(SystemInfo().dwPageSize); }
int32_t AllocGranularity() { return int32_t(SystemInfo().dwAllocationGranularity); }
