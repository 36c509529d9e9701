/*
 * Checks strings stored in streams as a four-byte length followed by GBK bytes, then line reading,
 * stream copying and the GBK conversions beneath them. Reads and writes share the stream's one
 * position, so the tests rewind before reading back what they wrote. Damaged lengths are built by
 * hand to show which calls raise and which go on.
 */
#include <gtest/gtest.h>

#include "common/text/Gbk.h"
#include "common/text/StreamString.h"
#include "support/Expect.h"

namespace {
TStringStream StreamOf(AnsiString bytes) { return TStringStream(std::move(bytes)); }

// Copies the raw bytes of the integer, zero bytes included, in the byte order of the machine, as a
// length prefix.
AnsiString LengthBytes(int32_t n) { return AnsiString(reinterpret_cast<const char*>(&n), 4); }
} // namespace

TEST(StreamString, WritesLengthAndGbkBytes) {
    TStringStream s;
    // The result counts GBK bytes, two for 东 and one for a, without the prefix.
    EXPECT_EQ(WriteStreamString(s, L"东a"), 3);
    EXPECT_EQ(WriteStreamString(s, L""), 0);
    // The size 11 is passed because the data holds zero bytes: 4+3 for the first string and 4 for
    // the empty one. The letter a is a separate literal, or it would be read as part of the hex
    // escape.
    EXPECT_EQ(s.DataString(), AnsiString("\x03\0\0\0\xB6\xAB"
                                         "a"
                                         "\0\0\0\0",
                                         11));
    s.SetPosition(0);
    EXPECT_EQ(ReadStreamString(s), L"东a");
    EXPECT_EQ(ReadStreamString(s), L"");
    s.SetPosition(0);
    EXPECT_EQ(SkipStreamString(s), 3);
    // Skipping moves past the prefix and the data, 4+3 bytes.
    EXPECT_EQ(s.GetPosition(), 7);
}

TEST(StreamString, LengthsAreCheckedBeforeUse) {
    // The limit itself is accepted (and then the short stream raises a read error, not a length error).
    TStringStream atLimit = StreamOf(LengthBytes(MaxStoredString) + "abc");
    EXPECT_RAISES(ReadStreamString(atLimit), EReadError, L"");
    TStringStream over = StreamOf(LengthBytes(MaxStoredString + 1));
    EXPECT_RAISES(ReadStreamString(over), EStreamError, L"字符串长度(32505857)无效");
    // The failed read has already consumed the length, so the stream is rewound for the next call.
    over.SetPosition(0);
    EXPECT_RAISES(SkipStreamString(over), EStreamError, L"字符串长度(32505857)无效");
    TStringStream negative = StreamOf(LengthBytes(-1));
    EXPECT_RAISES(ReadStreamString(negative), EStreamError, L"字符串长度(-1)无效");
    negative.SetPosition(0);
    // Unlike reading, skipping hands a negative length back and moves past the prefix alone.
    EXPECT_EQ(SkipStreamString(negative), -1);
    EXPECT_EQ(negative.GetPosition(), 4);

    char buffer[4];
    TStringStream big = StreamOf(LengthBytes(5) + "abcde");
    EXPECT_RAISES(ReadStreamStringBuf(big, buffer, 4), EStreamError, L"字符串长度(5)无效");
    TStringStream empty = StreamOf(LengthBytes(0));
    buffer[0] = buffer[1] = 'x';
    EXPECT_EQ(ReadStreamStringBuf(empty, buffer, 4), 0);
    // An empty string still clears the first two bytes, room for a wide terminator; the OR is zero
    // only if both are.
    EXPECT_EQ(buffer[0] | buffer[1], 0);
}

// A line ends at LF, and one CR directly before it is dropped; any other CR is text. After 127
// letters the CR is byte 128 and the LF byte 129.
TEST(StreamString, Lines) {
    struct Case {
        AnsiString bytes;
        std::vector<AnsiString> lines;
    } cases[] = {
        {"ab\r\ncd", {"ab", "cd"}},
        {AnsiString("ab\rcd\n"), {"ab\rcd"}},
        {"x\r", {"x\r"}},
        {"\n\nz", {"", "", "z"}},
        // CR LF split over two chunks, and a lone CR at a chunk's end
        {AnsiString(127, 'a') + "\r\nb", {AnsiString(127, 'a'), "b"}},
        {AnsiString(127, 'a') + "\rb\n", {AnsiString(127, 'a') + "\rb"}},
        {AnsiString(127, 'a') + "\r\r\n", {AnsiString(127, 'a') + "\r"}},
        {AnsiString(300, 'q'), {AnsiString(300, 'q')}},
    };
    for (const Case& c : cases) {
        TStringStream s(c.bytes);
        std::vector<AnsiString> got;
        // The position ends the loop, since an empty line is a valid result and cannot serve as an
        // end mark.
        for (AnsiString line; s.GetPosition() < s.GetSize();) {
            ReadStreamLineA(s, line);
            got.push_back(line);
        }
        EXPECT_EQ(got, c.lines) << c.bytes;
        // The old content shows that a read at the end of the stream clears the line.
        AnsiString line = "x";
        EXPECT_EQ(ReadStreamLineA(s, line), 0);
        EXPECT_EQ(line, "");
    }
    TStringStream s;
    // Two GBK bytes for 行 plus a two-byte line break.
    EXPECT_EQ(WriteStreamLine(s, L"行"), 4);
    s.SetPosition(0);
    String text;
    ReadStreamLine(s, text);
    EXPECT_EQ(text, L"行");
}

TEST(StreamString, RepeatAndCopy) {
    TStringStream s;
    EXPECT_EQ(WriteRepeatChar(s, 'z', 130), 130);
    EXPECT_EQ(s.DataString(), AnsiString(130, 'z'));

    TMemoryStream memory;
    memory.WriteBuffer("0123456789", 10);
    memory.SetPosition(4);
    TStringStream dest;
    // The copy starts at position 4, and the 100 asked for is cut to the 6 bytes left.
    EXPECT_EQ(CopyStreamData(memory, dest, 100), 6);
    EXPECT_EQ(dest.DataString(), "456789");
    EXPECT_EQ(memory.GetPosition(), 4); // a memory source keeps its position

    TStringStream source("abcdef");
    TMemoryStream target;
    target.WriteBuffer("XY", 2);
    EXPECT_EQ(CopyStreamData(source, target, 0), 6); // 0: all of the source from its start
    EXPECT_EQ(target.GetPosition(), 8);
    EXPECT_EQ(AnsiString(static_cast<char*>(target.Memory()), 8), "XYabcdef");
}

TEST(Gbk, Conversions) {
    const AnsiString big(5000, 'a');
    EXPECT_EQ(GBKToUnicode(big), String(5000, L'a'));
    EXPECT_EQ(GBKToUnicode("\xB6\xAB"), L"东");
    // A length of 0 means up to the first zero byte, so zz is not converted; a positive length, as
    // in the last check, is taken as given.
    EXPECT_EQ(GBKBufToUnicode("\xB6\xAB\0zz", 0), L"东");
    EXPECT_EQ(UnicodeToGBK(L"東"), "\x96\x7C");
    EXPECT_EQ(UnicodeBufToGBK(L"ab\0c", 0), "ab");
    EXPECT_EQ(UnicodeBufToGBK(L"abc", 2), "ab");
}
