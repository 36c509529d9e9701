/*
 * Checks memory, string and file streams, and then the scope guard that runs a closing call when a
 * block is left. The streams share one position for reading and writing, so the tests set it again
 * before each new read.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/ScopeGuard.h"
#include "runtime/Stream.h"
#include "support/Expect.h"
#include "support/TempFolder.h"

TEST(Stream, MemoryAndStringStreams) {
    TMemoryStream m;
    m.WriteBuffer("abc", 3);
    // Seeking past the end is allowed: position 3 plus 5 is 8, and the four bytes written there
    // bring the size to 12.
    EXPECT_EQ(m.Seek(5, TSeekOrigin::Current), 8);
    m.WriteValue<int32_t>(0x01020304);
    EXPECT_EQ(m.GetSize(), 12);
    const char expected[] = {'a', 'b', 'c', 0, 0, 0, 0, 0, 4, 3, 2, 1};
    EXPECT_EQ(std::memcmp(m.Memory(), expected, sizeof expected), 0); // the gap is filled with zeros
    m.SetPosition(10);
    char buffer[8];
    EXPECT_EQ(m.Read(buffer, 8), 2);
    // Read returned the two bytes left and moved to the end; ReadBuffer, from the same place,
    // treats the same shortage as an error.
    m.SetPosition(10);
    EXPECT_RAISES(m.ReadBuffer(buffer, 8), EReadError, L"数据流读错误");
    // Shrinking below the position pulls the position back to the new end.
    m.SetSize(2);
    EXPECT_EQ(m.GetPosition(), 2);
    EXPECT_EQ(m.Seek(-1, TSeekOrigin::End), 1);
    EXPECT_RAISES(m.SetSize(-1), EStreamError, L"");

    TStringStream s("xyz");
    TMemoryStream copy;
    EXPECT_EQ(copy.CopyFrom(s, 0), 3); // 0 copies all of the source, from its start
    s.SetPosition(1);
    EXPECT_EQ(copy.CopyFrom(s, 2), 2);
    EXPECT_EQ(AnsiString(static_cast<const char*>(copy.Memory()), size_t(copy.GetSize())), "xyzyz");
    // The previous copy left s at its end, so not even one byte remains.
    EXPECT_RAISES(copy.CopyFrom(s, 1), EReadError, L"");
    s.Seek(2, TSeekOrigin::End);
    s.WriteBuffer("!", 1);
    // The length is given because the text holds zeros: bytes 3 and 4 are the gap, "!" is the
    // sixth.
    EXPECT_EQ(s.DataString(), AnsiString("xyz\0\0!", 6));
}

TEST(Stream, FileStream) {
    const TTempFolder folder;
    const String name = folder.File(L"数据.bin");
    {
        TFileStream f(name, FileMode::Create);
        f.WriteBuffer("hello", 5);
        f.SetSize(4);
        EXPECT_EQ(f.GetSize(), 4);
    }
    TMemoryStream m;
    m.LoadFromFile(name);
    EXPECT_EQ(AnsiString(static_cast<const char*>(m.Memory()), 4), "hell");
    {
        // While this reader denies writing to others, a second open for writing must fail and name
        // the file.
        TFileStream reader(name, FileMode::OpenRead | FileMode::ShareDenyWrite);
        EXPECT_RAISES(TFileStream(name, FileMode::OpenWrite), EFOpenError, name.c_str());
        EXPECT_EQ(reader.Write("x", 1), 0); // opened for reading only
    }
    ::DeleteFileW(name.c_str());
    EXPECT_RAISES(TFileStream(name, FileMode::OpenRead), EFOpenError, L"无法打开文件");
    EXPECT_RAISES(TFileStream(L"Z:\\没有\\这个\\目录\\x.txt", FileMode::Create), EFCreateError, L"无法创建文件");
}

TEST(ScopeGuard, RunsOnEveryExit) {
    int runs = 0;
    try {
        auto guard = ScopeExit([&] { ++runs; });
        throw Exception(L"first");
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), L"first");
    }
    {
        auto guard = ScopeExit([&] { ++runs; });
        guard.Dismiss();
    }
    // The first guard ran during unwinding; the dismissed one did not.
    EXPECT_EQ(runs, 1);
    // While an error unwinds, a failing closing call gives way to the first error.
    try {
        auto guard = ScopeExit([] { throw Exception(L"second"); });
        throw Exception(L"first");
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), L"first");
    }
    // With no other error in flight, the closing call's own error reaches the caller.
    EXPECT_RAISES({ auto guard = ScopeExit([] { throw Exception(L"closing"); }); }, Exception, L"closing");
}
