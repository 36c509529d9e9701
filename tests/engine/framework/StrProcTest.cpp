/*
 * Checks the byte-string helpers: quoting, scanning for separators, splitting, padding, and the
 * lookup of handlers by key. Strings are in the system's double-byte code page, where the second
 * byte of a character can equal a separator or a bracket, so several cases make sure that such a
 * byte is not taken for one. Scan results are pointers into the scanned text and are compared as
 * offsets from its start.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/framework/StrProc.h"

namespace {
// The result points into `text`, so a caller that measures an offset needs a named string; the
// call with a literal only compares with null.
const char* Scan(const AnsiString& text, AnsiView sep, AnsiView close = {}, AnsiView open = {}) {
    return StrScanQualified(text.data(), text.size(), sep, close, open, "\"");
}
} // namespace

TEST(StrProc, QuoteAndUnquote) {
    // A quote inside the value comes out as three, so a"b grows from 3 characters to 7. A value
    // that is nothing but one quote gives 3 in all.
    EXPECT_EQ(QuoteStr("a\"b", "\""), "\"a\"\"\"b\"");
    EXPECT_EQ(UnquoteStr("\"a\"\"\"b\"", "\""), "a\"b");
    EXPECT_EQ(QuoteStr("\"", "\""), "\"\"\"");
    for (const char* value : {"\"", "\"\"", "\"x", "x\"", "a \"b\" c", "", "\"\"\"", "東\"儃"}) {
        // 0xE6 is the first UTF-8 byte of 東. That value is converted to the code page first, so
        // that its double-byte characters are what gets quoted.
        const AnsiString v = value[0] == '\xE6' ? ToAnsi(FromUtf8(value)) : value;
        EXPECT_EQ(UnquoteStr(QuoteStr(v, "\""), "\""), v) << value;
    }
}

TEST(StrProc, QualifiedScanSkipsQuotesBracketsAndTrailBytes) {
    const AnsiString text = "x;\"a;b\";c";
    const char* first = Scan(text, ";");
    ASSERT_EQ(first - text.data(), 1);
    // Goes on behind the separator at offset 1, with the 9 - 2 = 7 bytes left. The one at offset 4
    // is inside quotes, so the next hit is at 7.
    const char* second = StrScanQualified(first + 1, text.size() - 2, ";", {}, {}, "\"");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second - text.data(), 7);

    const AnsiString braced = "{a;b};c";
    EXPECT_EQ(Scan(braced, ";", "}", "{") - braced.data(), 5);
    const AnsiString closeFirst = "}a;b";
    EXPECT_EQ(Scan(closeFirst, ";", "}", "{") - closeFirst.data(), 2); // a stray close leaves depth at 0

    // 東 ends in "|", 儃 in "{", 儅 in "}": none of them is a separator or a bracket.
    const AnsiString dbcs = ToAnsi(L"東儃儅|z");
    // Three characters of two bytes fill offsets 0 to 5; the real separator is at 6.
    EXPECT_EQ(Scan(dbcs, "|", "}", "{") - dbcs.data(), 6);
    EXPECT_EQ(StrPosLen(dbcs.data(), 6, "|"), nullptr);
    EXPECT_EQ(Scan("\"open;", ";"), nullptr); // an unterminated quote hides the rest

    const AnsiString leading = "a\"|\"b,c";
    // Each character of "|," is a separator by itself. The bar at offset 2 is quoted, so the comma
    // at 5 is found.
    EXPECT_EQ(StrScanQualifiedLeading(leading.data(), leading.size(), "|,", {}, {}, "\"") - leading.data(), 5);
    EXPECT_EQ(StrScanQualifiedLeading(leading.data(), 4, ",", {}, {}, "\"") - leading.data(), 4); // the end
    EXPECT_EQ(StrScanQualifiedLeading(leading.data(), 3, ",", {}, {}, "\""), nullptr);            // an open quote
    // The end when the walk steps onto it; nothing when no separator, quote or bracket is left.
    const struct {
        const char* Text;
        int End; // offset of the result, -1 for none
    } walks[] = {{"ab", -1}, {"\"a\"b", -1}, {"a{|}", 4}, {"{a}b", -1}, {"a\"b\"", 4}, {"a{", 2}, {"", -1}};
    // In "a{|}" the closing bracket is the last character, so the walk lands on the end, 4; in
    // "{a}b" a plain character follows and nothing is found.
    for (const auto& w : walks) {
        const size_t n = std::strlen(w.Text);
        const char* found = StrScanQualifiedLeading(w.Text, n, "|", "}", "{", "\"");
        EXPECT_EQ(found ? int(found - w.Text) : -1, w.End) << w.Text;
    }
    const AnsiString han = ToAnsi(L"a東"); // 東 ends in "|"
    EXPECT_EQ(StrScanQualifiedLeading(han.data(), han.size(), "|", {}, {}, "\""), nullptr);
}

TEST(StrProc, SplitPadRemove) {
    std::vector<AnsiString> pieces;
    // The blank before 6 is dropped, and the closing comma adds no empty piece; an empty piece
    // between two commas is kept, as the next case shows.
    SplitStr("3, 6,10,", ",", pieces);
    EXPECT_EQ(pieces, (std::vector<AnsiString>{"3", "6", "10"}));
    pieces.clear();
    SplitStr("a,,b", ",", pieces);
    EXPECT_EQ(pieces, (std::vector<AnsiString>{"a", "", "b"}));
    EXPECT_EQ(PadRight("ab", ' ', 5), "ab   ");
    EXPECT_EQ(PadRight("abcdef", ' ', 5), "abcdef");
    const AnsiString dong = ToAnsi(L"東");
    EXPECT_EQ(StrRemoveChar(dong + "|a|", '|'), dong + "a"); // the trail byte of 東 stays
    // Offset 2 falls between the two bytes of 東, so the boundary moves back to 1.
    EXPECT_EQ(CharBoundaryAtMost(ToAnsi(L"a東"), 2), 1u);
}

namespace {
void Record(void* data, const AnsiString& value) { *static_cast<AnsiString*>(data) = value; }
void Other(void* data, const AnsiString& value) { *static_cast<AnsiString*>(data) = "other:" + value; }
} // namespace

TEST(StrDispatcher, LatestRegistrationWins) {
    TStrDispatcher dispatcher(4);
    AnsiString seen;
    // Twenty keys go into a dispatcher made with 4, so more entries than that number must stay
    // findable.
    for (int i = 0; i < 20; ++i) dispatcher.Add("k" + std::to_string(i), Record, &seen);
    // The key is already there; Find must give the later handler, which marks its value with
    // "other:".
    dispatcher.Add("k3", Other, &seen);
    TStrDispatcher::THandler handler;
    void* data;
    ASSERT_TRUE(dispatcher.Find("k3", handler, data));
    handler(data, "v");
    EXPECT_EQ(seen, "other:v");
    EXPECT_TRUE(dispatcher.Find("k19", handler, data));
    // Keys are case-sensitive.
    EXPECT_FALSE(dispatcher.Find("K3", handler, data));
    dispatcher.Clear();
    EXPECT_FALSE(dispatcher.Find("k3", handler, data));
}
