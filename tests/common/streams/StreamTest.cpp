/*
 * Tests the stream classes against a plain memory stream or against bytes worked out by hand. A
 * portion shows a window of another stream, the memory streams add typed access and control over
 * growth, and the buffer collects small writes before passing them to its base. File streams and a
 * temporary file that deletes itself follow. The last test recovers the implementing object from
 * an interface pointer.
 */
#include <gtest/gtest.h>

#include <random>

#include "common/memory/HeapAllocator.h"
#include "common/memory/Win32Error.h"
#include "common/streams/LargeMemStream.h"
#include "common/streams/NativeObject.h"
#include "common/streams/StdFileStream.h"
#include "common/streams/StreamPortion.h"
#include "common/text/FileUtils.h"
#include "support/Expect.h"
#include "support/Streams.h"

namespace {
void Fill(TStream& s, int n) {
    for (int i = 0; i < n; ++i) s.WriteValue(char('a' + i % 26));
}
} // namespace

TEST(StreamPortion, WindowIsCutAndBounded) {
    TMemoryStream base;
    Fill(base, 120);
    {
        TStreamPortion p;
        // The window asks for 50 bytes from 100 on, but the base ends at 120, so 20 are left.
        p.Associate(&base, 100, 50);
        EXPECT_EQ(p.GetSize(), 20);
        EXPECT_EQ(p.StreamOffset(), 100);
        AnsiString bytes(30, '\0');
        EXPECT_EQ(p.Read(bytes.data(), 30), 20);
        EXPECT_EQ(bytes.substr(0, 20), Contents(base).substr(100, 20));
        p.SetPosition(0);
        // One byte too many refuses the whole write rather than cutting it.
        EXPECT_RAISES(p.Write(bytes.data(), 21), EStreamError, L"虚拟数据流长度受限制");
        EXPECT_EQ(Contents(base).substr(100, 20), bytes.substr(0, 20)); // nothing written
        p.SetPosition(5);
        p.WriteBuffer("XY", 2);
        // The position goes from 5 to 7 with the write and to 9 with this step.
        p.Seek(2, TSeekOrigin::Current);
    }
    EXPECT_EQ(base.GetPosition(), 100 + 9); // left at the window's position
    EXPECT_EQ(Contents(base).substr(105, 2), "XY");

    TStreamPortion open;
    // A negative start becomes 0, and a size of 0 leaves the window open to the end of the base,
    // so resizing it below resizes the base.
    open.Associate(&base, -5, 0);
    EXPECT_EQ(open.StreamOffset(), 0);
    EXPECT_EQ(open.Seek(0, TSeekOrigin::End), 120);
    open.SetSize(60);
    EXPECT_EQ(base.GetSize(), 60);
    // The position stood at 120 and is pulled back to the new end.
    EXPECT_EQ(open.GetPosition(), 60);
}

TEST(MemStream, TypedIoInsertDeleteAndReset) {
    TMemStream s;
    s.WriteInteger(7, 3);
    EXPECT_EQ(s.WriteChar('z', 2), 2);
    EXPECT_EQ(s.WriteChar('z', 0), 0);
    s.WriteWChar(L'东');
    s.WriteString(L"中文");
    // Three integers, two narrow characters, one wide character, and a string of a four-byte
    // length plus two wide characters.
    EXPECT_EQ(s.GetSize(), 12 + 2 + 2 + 8);
    s.MoveFirst();
    EXPECT_EQ(s.ReadInteger(), 7);
    // Reading the integer ends at 4, ten forward is 14, and two back is 12, where the first z
    // lies.
    EXPECT_EQ(s.MoveForth(10), 14);
    EXPECT_EQ(s.MoveBack(2), 12);
    EXPECT_EQ(s.ReadChar(), 'z');
    s.MoveTo(16);
    EXPECT_EQ(s.ReadString(), L"中文");
    EXPECT_TRUE(s.Eof());

    TMemStream t;
    t.WriteBuffer("0123456789ab", 12);
    // Five bytes are asked for at offset 10 of 12, so two are removed.
    EXPECT_EQ(t.Delete(10, 5), 2);
    EXPECT_EQ(Contents(t), "0123456789");
    // A start outside the contents or an empty range removes nothing and raises nothing.
    EXPECT_EQ(t.Delete(-1, 2) + t.Delete(10, 1) + t.Delete(0, 0), 0);
    EXPECT_EQ(t.Insert(2, 3, "XYZ"), 3);
    EXPECT_EQ(t.GetPosition(), 5);
    // A start beyond the end appends, and a null source fills with zeros.
    EXPECT_EQ(t.Insert(99, 2, nullptr), 2);
    EXPECT_EQ(Contents(t), AnsiString("01XYZ23456789\0\0", 15));
    t.MoveFirst();
    EXPECT_EQ(*t.GetCurrent(), '0');

    TMemStream big;
    Fill(big, 100 * 1024);
    const int32_t capacity = big.Capacity();
    big.Reset();
    EXPECT_EQ(big.GetSize(), 0);
    EXPECT_EQ(big.GetPosition(), 0);
    EXPECT_EQ(big.Capacity(), capacity);
    big.SetHoldSize(300000);
    EXPECT_GE(big.Capacity(), 300000);
    // The hold size is a lower limit that a smaller capacity cannot undercut.
    big.SetCapacity(10);
    EXPECT_GE(big.Capacity(), 300000);
}

TEST(MemStream, CopiedStringsAreCheckedAgainstTheirSource) {
    TMemStream source;
    source.WriteString(L"abc");
    source.MoveFirst();
    TMemStream dest;
    EXPECT_EQ(dest.CopyString(source), 3);
    dest.MoveFirst();
    EXPECT_EQ(dest.ReadString(), L"abc");

    TMemStream lying; // promises 30 MB and holds 3 bytes
    lying.WriteInteger(30000000);
    lying.WriteBuffer("abc", 3);
    lying.MoveFirst();
    TMemStream target;
    EXPECT_RAISES(target.CopyStrData(lying), EReadError, L"");
    // The length read from the source must be checked against what is really there before memory
    // is set aside for it.
    EXPECT_LT(target.Capacity(), 30000000);
}

TEST(LargeMemStream, GrowsPastItsReservationKeepingTheContents) {
    { TLargeMemStream unused; }
    TLargeMemStream s;
    s.SetGrowSize(1);
    // Small steps are raised to a minimum of 16 granules; larger ones are rounded up, as 0x300000
    // to 0x400000.
    EXPECT_EQ(s.GrowSize(), 16 * AllocGranularity());
    s.SetGrowSize(0x300000);
    EXPECT_EQ(s.GrowSize(), 0x400000);
    s.SetGrowSize(0); // 1 MB steps
    AnsiString chunk(100000, '\0');
    for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = char(i * 7);
    // Three million bytes in 1 MB steps outgrow the first reservation more than once, and the
    // contents must survive each time.
    for (int i = 0; i < 30; ++i) s.WriteBuffer(chunk.data(), int32_t(chunk.size()));
    EXPECT_EQ(s.GetSize(), 3000000);
    const AnsiString all = Contents(s);
    for (int i = 0; i < 30; ++i) ASSERT_EQ(all.substr(size_t(i) * 100000, 100000), chunk) << i;
    s.SetSize(10);
    s.Reset();
    s.WriteBuffer("x", 1);
    EXPECT_EQ(Contents(s), "x");
}

TEST(StreamBuffer, SmallWritesWaitLargeOnesPassThrough) {
    TMemoryStream base;
    TStreamBuffer b(&base, 16);
    b.WriteBuffer("abcd", 4);
    EXPECT_EQ(base.GetSize(), 0);
    EXPECT_TRUE(b.Modified());
    b.FlushBuffer();
    EXPECT_EQ(Contents(base), "abcd");

    TMemoryStream base2;
    TStreamBuffer direct(&base2, 16);
    const AnsiString twenty(20, 'q');
    // Twenty bytes exceed the buffer of 16 and reach the base without a flush.
    direct.WriteBuffer(twenty.data(), 20);
    EXPECT_EQ(Contents(base2), twenty);

    TMemoryStream base3;
    {
        TStreamBuffer c(&base3, 16);
        c.WriteChar('x', 1);
        c.WriteChar('y', 70);
        c.WriteInteger(5, 40);
        c.WriteBinary("bin");
    }
    // 40 integers make 160 bytes, and the binary has a four-byte length before its 3 bytes.
    EXPECT_EQ(base3.GetSize(), 1 + 70 + 160 + 7);
    EXPECT_EQ(base3.GetPosition(), base3.GetSize()); // left at the logical position
    base3.SetPosition(0);
    TStreamBuffer r(&base3, 16);
    EXPECT_EQ(r.ReadChar(), 'x');
    // Fields start at 1 + 70 = 71 and 71 + 160 = 231.
    r.SetPosition(71);
    EXPECT_EQ(r.ReadInteger(), 5);
    r.SetPosition(231);
    EXPECT_EQ(r.ReadBinary(), "bin");

    TMemoryStream bad;
    bad.WriteValue(int32_t(0x10000000));
    bad.SetPosition(0);
    TStreamBuffer rb(&bad, 16);
    // The message gives the refused length in hexadecimal.
    EXPECT_RAISES(rb.ReadBinary(), EStreamError, L"二进制数据长度10000000无效");
}

TEST(StreamBuffer, WithoutAStreamTheBufferIsTheStorage) {
    TStreamBuffer b(nullptr, 16);
    b.WriteBuffer("0123456789", 10);
    EXPECT_EQ(b.GetSize(), 10);
    // Six bytes would still fit, but the write is refused whole.
    EXPECT_EQ(b.Write("0123456789", 10), 0); // does not fit and there is nowhere to go
    b.SetPosition(2);
    char c[20];
    EXPECT_EQ(b.Read(c, 20), 8);
    EXPECT_RAISES(b.SetSize(17), EStreamError, L"缓冲流无法增长");
    b.SetSize(4);
    EXPECT_EQ(b.GetSize(), 4);
}

// Random reads, writes, seeks and size changes through a small window give what a plain stream gives.
TEST(StreamBuffer, RandomOperationsMatchAPlainStream) {
    // A one-byte buffer puts nearly every access across a window edge; 64 lets several operations
    // fall within one window.
    for (int bufferSize : {1, 16, 64}) {
        std::mt19937 random(unsigned(bufferSize) * 7919u);
        TMemoryStream base, model;
        auto buffer = std::make_unique<TStreamBuffer>(&base, bufferSize);
        for (int step = 0; step < 3000; ++step) {
            const int op = int(random() % 10);
            const int32_t at = int32_t(random() % 300);
            // The first two operations reach up to 100 bytes, more than the largest buffer, so the
            // direct path is taken too. The position may lie past the end, where both streams must
            // again agree.
            const int32_t n = int32_t(random() % (op < 2 ? 100 : 24)) + 1;
            if (op < 5) {
                AnsiString bytes(size_t(n), char('A' + step % 26));
                buffer->SetPosition(at);
                model.SetPosition(at);
                ASSERT_EQ(buffer->Write(bytes.data(), n), model.Write(bytes.data(), n));
            } else if (op < 9) {
                AnsiString got(size_t(n), '\0'), want(size_t(n), '\0');
                buffer->SetPosition(at);
                model.SetPosition(at);
                const int32_t k = buffer->Read(got.data(), n);
                ASSERT_EQ(k, model.Read(want.data(), n)) << step;
                ASSERT_EQ(got.substr(0, size_t(k)), want.substr(0, size_t(k))) << step;
            } else if (random() % 4 == 0) {
                buffer->SetSize(at);
                model.SetSize(at);
            } else {
                // Destroying the buffer writes out what it still holds; compared earlier, the base
                // could lack the latest writes.
                buffer.reset(); // flush and start over on the same stream
                ASSERT_EQ(Contents(base), Contents(model)) << step;
                buffer = std::make_unique<TStreamBuffer>(&base, bufferSize);
            }
            ASSERT_EQ(buffer->GetSize(), model.GetSize()) << step;
        }
        buffer->FlushBuffer();
        EXPECT_EQ(Contents(base), Contents(model));
    }
}

TEST(StdFileStream, CreateOpenAndTemporaryFiles) {
    const String name = NewTempFileName(L"", L".dat", L"fs");
    {
        TStdFileStream f(name, FileMode::Create);
        f.WriteBuffer("hello", 5);
        f.SetPosition(0);
        char c[5];
        f.ReadBuffer(c, 5);
        EXPECT_EQ(AnsiString(c, 5), "hello");
        EXPECT_TRUE(f.Eof());
        f.SetSize(2);
        EXPECT_EQ(f.GetSize(), 2);
    }
    ::DeleteFileW(name.c_str());
    {
        TStdFileStream f(name, FileMode::OpenRead); // a missing file is made empty
        char c;
        EXPECT_EQ(f.Read(&c, 1), 0);
        EXPECT_EQ(f.GetSize(), 0);
        // Opening for reading still creates the file, yet the handle does not allow writing.
        EXPECT_RAISES(f.WriteBuffer("x", 1), EWin32Error, L"写文件错误");
    }
    EXPECT_TRUE(FileExistsEx(name));
    ::DeleteFileW(name.c_str());
    EXPECT_RAISES(std::make_unique<TStdFileStream>(L"Z:\\no\\such\\folder\\x.dat", FileMode::Create), EWin32Error,
                  L"访问文件【Z:\\no\\such\\folder\\x.dat】");

    String tempName;
    {
        TTempFile t(0x4000);
        Fill(t, 100);
        // No file exists while the contents fit the buffer; the first flush creates it.
        EXPECT_EQ(t.FileStream(), nullptr);
        t.FlushBuffer();
        ASSERT_NE(t.FileStream(), nullptr);
        // The name is kept because the check for deletion runs after the object is gone.
        tempName = t.FileStream()->FileName();
        EXPECT_TRUE(FileExistsEx(tempName));
        // 0x5000 bytes exceed the buffer of 0x4000, so the data has to pass through the file and
        // still join up with the bytes before offset 50.
        AnsiString big(0x5000, 'b');
        t.SetPosition(50);
        t.WriteBuffer(big.data(), int32_t(big.size()));
        t.SetPosition(0);
        AnsiString back(50 + big.size(), '\0');
        t.ReadBuffer(back.data(), int32_t(back.size()));
        EXPECT_EQ(back.substr(50), big);
        EXPECT_EQ(back.substr(0, 3), "abc");
    }
    EXPECT_FALSE(FileExistsEx(tempName));
}

struct IProbe : IUnknown {
    virtual int STDMETHODCALLTYPE Value() = 0;
};
// Binds the identifier to the interface type, which IidOf and the queries below rely on.
VT_UUID(IProbe, "0E6B1C2A-9F3D-4C1B-8E55-3A7D2F1B9C01")

namespace {
class TCounted : public TNativeIntfObject<IProbe> {
public:
    int STDMETHODCALLTYPE Value() override { return 4; }
};
class TPlain : public TIntfObject<IProbe> {
public:
    int STDMETHODCALLTYPE Value() override { return 5; }
};
} // namespace

TEST(NativeObject, FindsTheObjectBehindAnInterface) {
    // Adopt takes over the reference the new object starts with; adding another would leave it
    // alive for good.
    Ref<TCounted> counted = Ref<TCounted>::Adopt(new TCounted);
    Ref<IProbe> probe = counted.As<IProbe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(GetImplementingObject<TCounted>(probe.Get()), counted.Get());
    EXPECT_EQ(GetImplementingObject(nullptr), nullptr);

    TPlain plain;
    IProbe* p = nullptr;
    ASSERT_EQ(plain.QueryInterface(IidOf<IProbe>(), reinterpret_cast<void**>(&p)), S_OK);
    // The pointer is used again after this release, which works because the object lives on the
    // stack and releasing does not destroy it.
    EXPECT_EQ(p->Release(), 1u);
    EXPECT_EQ(GetImplementingObject<TPlain>(p), &plain);
    IUnknown* none = nullptr;
    EXPECT_EQ(plain.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&none)), E_NOINTERFACE);
    // The static form accepts null and returns null, so a variable can be released and cleared in
    // one step.
    EXPECT_EQ(TCounted::Release(nullptr), nullptr);
}
