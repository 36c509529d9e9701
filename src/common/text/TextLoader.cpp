/*
 * Streams GBK text through a chunk buffer, splits it into lines and sends each line's cells to a
 * callback. LoadText drives it: ReadLine takes one line from TChunkReader, CutLine finds the cell
 * borders in the raw bytes, and Deliver converts, trims and dequotes a cell before handing it on.
 * Cutting happens before the conversion because widths and separators are defined in bytes. The
 * settings must be made before LoadText starts and stay fixed while it runs.
 */
#include "common/text/TextLoader.h"

#include <algorithm>
#include <cstring>

#include "common/text/TextUtils.h"
#include "runtime/ScopeGuard.h"
#include "runtime/Windows.h"

namespace {

// Lead bytes of code page 936. The second byte of a character is 40..FE: it may equal a separator
// such as "|" or "\", never a quote, CR, LF or zero.
inline bool IsGbkLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// A lead byte that ends the data counts as one byte, so that stepping by this length never passes
// n.
inline size_t CharLen(const char* p, size_t i, size_t n) {
    return IsGbkLead(static_cast<unsigned char>(p[i])) && i + 1 < n ? 2 : 1;
}

constexpr int32_t ChunkSize = 0x10000;

// The stream in big chunks, with what is left of the last one.
class TChunkReader {
public:
    // Reading goes on from the stream's current position, so nobody else may move the stream while
    // the reader is in use.
    explicit TChunkReader(TStream& stream)
        : FStream(stream), FPosition(stream.GetPosition()), FSize(stream.GetSize()) {}

    // The next byte, or -1 at the end of the stream.
    int Peek() {
        if (FHead == FBuf.size() && !Fill()) return -1;
        return static_cast<unsigned char>(FBuf[FHead]);
    }
    // Fill changes the contents and resets the head, so an index taken before a Fill or Peek is no
    // longer valid after it.
    const std::string& Buffer() const noexcept { return FBuf; }
    size_t Head() const noexcept { return FHead; }
    // Not checked: n must not exceed the bytes left in the buffer.
    void Skip(size_t n) noexcept { FHead += n; }
    // Appends another chunk, dropping the consumed bytes first; false at the end of the stream.
    bool Fill() {
        if (FPosition >= FSize) return false;
        // Only the unread tail is kept, so the buffer does not grow with the length of the stream.
        FBuf.erase(0, FHead);
        FHead = 0;
        const int32_t n = int32_t(std::min<int64_t>(ChunkSize, FSize - FPosition));
        const size_t old = FBuf.size();
        FBuf.resize(old + size_t(n));
        const int32_t got = FStream.Read(FBuf.data() + old, n);
        if (got < n) {
            FBuf.resize(old + size_t(std::max(got, 0)));
            throw EReadError(L"Stream read error");
        }
        FPosition += n;
        return true;
    }
    // The stream position of the next unread byte.
    int64_t Consumed() const noexcept { return FPosition - int64_t(FBuf.size() - FHead); }
    int64_t Size() const noexcept { return FSize; }

private:
    TStream& FStream;
    int64_t FPosition; // of the end of FBuf
    int64_t FSize;
    std::string FBuf;
    size_t FHead = 0;
};

enum class TLineEnd { Line, Text }; // Text: a zero byte ended the line and the text

// One line into `line`, without its end. Line breaks inside double quotes belong to the line; the
// quote state carries across lines.
TLineEnd ReadLine(TChunkReader& reader, std::string& line, bool& inQuotes) {
    line.clear();
    for (;;) {
        // Head and size are fetched anew in each round, because the previous one may have refilled
        // the buffer.
        const std::string& buf = reader.Buffer();
        size_t i = reader.Head();
        const size_t n = buf.size();
        if (inQuotes) {
            const size_t q = buf.find('"', i);
            if (q == std::string::npos) {
                line.append(buf, i, n - i);
                reader.Skip(n - i);
                if (reader.Fill()) continue;
                // A quote left open to the end: the zero byte that ends an exported text is no data.
                if (!line.empty() && line.back() == '\0') line.pop_back();
                return TLineEnd::Line;
            }
            // A doubled quote needs no special case: the first one closes the quoted part and the
            // second opens it again at once.
            inQuotes = false;
            line.append(buf, i, q + 1 - i);
            reader.Skip(q + 1 - i);
            continue;
        }
        while (i < n) {
            const char c = buf[i];
            if (c == '"' || c == '\0' || c == '\n' || c == '\r') break;
            ++i;
        }
        line.append(buf, reader.Head(), i - reader.Head());
        reader.Skip(i - reader.Head());
        // The chunk ended inside the line, so reading goes on with the next one. At the end of the
        // stream, a last line without a break still counts as a line.
        if (i == n) {
            if (!reader.Fill()) return TLineEnd::Line;
            continue;
        }
        const char c = buf[i];
        reader.Skip(1);
        if (c == '"') {
            line += '"';
            inQuotes = true;
            continue;
        }
        if (c == '\0') return TLineEnd::Text;
        // CR LF is one break. Peek loads the next chunk when the CR was the last byte of this one,
        // so a split pair is not taken for two lines.
        if (c == '\r' && reader.Peek() == '\n') reader.Skip(1);
        return TLineEnd::Line;
    }
}

bool IsBlank(wchar_t c) { return c <= L' '; }

} // namespace

// Guards each setter: a callback that changes a setting while LoadText runs would have one text
// cut by two sets of rules.
void TTextLoader::CheckIdle() const { VT_ASSERT(!FLoading); }

void TTextLoader::SetTrimLeft(bool v) { CheckIdle(), FTrimLeft = v; }
void TTextLoader::SetTrimRight(bool v) { CheckIdle(), FTrimRight = v; }
void TTextLoader::SetQuoteConcern(bool v) { CheckIdle(), FQuoteConcern = v; }
void TTextLoader::SetIgnoreRepeated(bool v) { CheckIdle(), FIgnoreRepeated = v; }
void TTextLoader::SetReverseText(bool v) { CheckIdle(), FReverseText = v; }
void TTextLoader::SetOnProgress(TOnProgressEvent e) { CheckIdle(), FOnProgress = std::move(e); }
void TTextLoader::SetOnSetText(TSetStringByCoordMethod e) { CheckIdle(), FOnSetText = std::move(e); }

void TTextLoader::SetTextWidth(int32_t v) {
    CheckIdle();
    FTextWidth = v;
    // Width and separator exclude each other and the last one set wins. Setting the width back to
    // 0 does not bring the old separator back.
    if (v > 0) FSeperateChar = 0;
}

void TTextLoader::SetSeperateChar(char v) {
    CheckIdle();
    FSeperateChar = v;
    if (v != 0) FTextWidth = 0;
}

void TTextLoader::LoadText(StringView txtFile) {
    TFileStream file(txtFile, FileMode::OpenRead | FileMode::ShareDenyWrite);
    LoadText(file);
}

void TTextLoader::LoadText(TStream& stream) {
    VT_ASSERT(FOnSetText);
    FLoading = true;
    auto done = ScopeExit([this] { FLoading = false; });
    TChunkReader reader(stream);
    // The reader works ahead by whole chunks, so the stream is moved back to the first byte not
    // used, also when a callback throws. Declared after the reader, this runs while the reader
    // still exists.
    auto leave = ScopeExit([&] { stream.Seek(reader.Consumed(), TSeekOrigin::Begin); });
    const int64_t size = reader.Size();
    std::string line;
    bool inQuotes = false;
    // Ends as soon as all bytes are used, so a final line break adds no empty row: "a", LF, "b",
    // LF gives rows 0 and 1.
    for (int row = 0; reader.Consumed() < size; ++row) {
        const TLineEnd end = ReadLine(reader, line, inQuotes);
        if (FOnProgress) FOnProgress(*this, int(size > 0 ? reader.Consumed() * 100 / size : 100));
        CutLine(line, row);
        // The line before the zero byte has been delivered; whatever follows the zero stays unread
        // in the stream.
        if (end == TLineEnd::Text) break;
    }
}

void TTextLoader::CutLine(const std::string& line, int row) {
    const char* p = line.data();
    const size_t n = line.size();
    if (FTextWidth > 0) {
        const size_t width = size_t(FTextWidth);
        int col = 0;
        for (size_t start = 0; start < n;) {
            size_t end = start;
            while (end < n) {
                const size_t len = CharLen(p, end, n);
                // With width 3, a one-byte character followed by two double-byte ones gives a cell
                // of 3 bytes and a cell of 2, since the last character would need bytes 4 and 5.
                if (end - start + len > width) break;
                end += len;
            }
            // Without this step a double-byte character at width 1 would leave end at start and
            // the loop would never advance.
            if (end == start) end += CharLen(p, start, n); // a character wider than the width stays whole
            Deliver(col++, row, p + start, end - start, false);
            start = end;
        }
        return;
    }
    if (FSeperateChar == 0) {
        Deliver(0, row, p, n, false);
        return;
    }
    const char sep = FSeperateChar;
    int col = 0;
    for (size_t start = 0; start < n;) {
        size_t j = start;
        while (j < n && p[j] != sep) {
            // A quote anywhere in the cell hides separators up to its partner, so a"b,c"d is one
            // cell at a comma. Without a partner, the rest of the line belongs to the cell.
            if (FQuoteConcern && p[j] == '"') {
                const void* close = std::memchr(p + j + 1, '"', n - j - 1);
                j = close ? size_t(static_cast<const char*>(close) - p) + 1 : n;
                continue;
            }
            j += CharLen(p, j, n);
        }
        if (j > n) j = n;
        // "a,,b" gives three cells, or two with FIgnoreRepeated, where b then takes column 1. A
        // separator at the end of the line opens no further cell, and an empty line delivers none
        // but still uses up its row number.
        if (j > start || !FIgnoreRepeated) Deliver(col++, row, p + start, j - start, FQuoteConcern);
        start = j + 1;
    }
}

void TTextLoader::Deliver(int col, int row, const char* bytes, size_t count, bool dequote) {
    bool ascii = true;
    // ASCII has the same values in UTF-16, so such cells skip the system call. An empty cell takes
    // this way too, which matters because MultiByteToWideChar fails on a length of 0.
    for (size_t i = 0; i < count && ascii; ++i) ascii = static_cast<unsigned char>(bytes[i]) < 0x80;
    if (ascii) {
        FCell.resize(count);
        for (size_t i = 0; i < count; ++i) FCell[i] = wchar_t(static_cast<unsigned char>(bytes[i]));
    } else {
        // One or two GBK bytes make one UTF-16 unit, so count units are enough, and the cell is
        // then cut to the number really written.
        FCell.resize(count);
        const int m = ::MultiByteToWideChar(936, 0, bytes, int(count), FCell.data(), int(count));
        FCell.resize(size_t(std::max(m, 0)));
    }
    if (FTrimRight)
        while (!FCell.empty() && IsBlank(FCell.back())) FCell.pop_back();
    if (FTrimLeft) {
        size_t k = 0;
        while (k < FCell.size() && IsBlank(FCell[k])) ++k;
        FCell.erase(0, k);
    }
    // Comes after trimming, so blanks inside the quotes survive, while blanks before the opening
    // quote prevent dequoting unless FTrimLeft removed them.
    if (dequote && !FCell.empty() && FCell[0] == L'"') FCell = DequoteText(FCell);
    // FCell is overwritten by the next cell, so a receiver that wants to keep the text must copy
    // it.
    if (FReverseText)
        FOnSetText(row, col, FCell);
    else
        FOnSetText(col, row, FCell);
}
