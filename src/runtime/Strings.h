// TStrings: the face of every list of strings (a string list, the items of a list box). A derived
// class stores the items; the text forms, names and values, streams and copying are built here on
// its primitives. Each item carries an object slot: an opaque pointer or integer that the list
// never dereferences or frees.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/String.h"

class TStream;

// Encodings of a list's text on a stream. A byte-order mark on load chooses the encoding itself.
enum class TEncoding { Ansi, Utf8, Utf16, Utf16BE };

class TStrings {
public:
    TStrings() = default;
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;
    virtual ~TStrings() = default;

    // The primitives. Indexes run from 0 to Count() - 1; others raise EListError.
    virtual int Count() const = 0;
    virtual String Get(int index) const = 0;
    virtual void Set(int index, StringView s);
    virtual void* GetObject(int index) const = 0;
    virtual void SetObject(int index, void* object) = 0;
    virtual void InsertObject(int index, StringView s, void* object) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual void Exchange(int a, int b);
    // Appends (a sorted list puts the item in its place) and returns the item's index.
    virtual int AddObject(StringView s, void* object);

    int Add(StringView s) { return AddObject(s, nullptr); }
    void Insert(int index, StringView s) { InsertObject(index, s, nullptr); }
    virtual void Move(int from, int to);
    bool Empty() const { return Count() == 0; }

    // Searches compare as CompareStrings does (without regard to case unless a list says otherwise).
    virtual int IndexOf(StringView s) const;

    // Items of the form name=value. An item without "=" has an empty name and an empty value.
    int IndexOfName(StringView name) const;
    String GetName(int index) const;
    String GetValueFromIndex(int index) const;
    String GetValue(StringView name) const;
    // An empty value deletes the item; a new name is appended.
    void SetValue(StringView name, StringView value);

    // Each item followed by CR LF. Setting splits at CR LF, LF or CR; a final break adds no item.
    String GetText() const;
    virtual void SetText(StringView text);

    // Items joined by ",". An item that holds '"', "," or a character up to the blank is quoted with
    // inner quotes doubled; a list of one empty item is "". Reading: blanks separate items as "," does;
    // an item that starts with '"' runs to the closing quote; a "," at the end adds an empty item.
    String GetCommaText() const;
    void SetCommaText(StringView text);

    // Brackets of many changes; the list reports one change at the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const noexcept { return FUpdateCount; }

    virtual void AddStrings(const TStrings& source);
    // Replaces the items and objects with those of `source`.
    virtual void Assign(const TStrings& source);
    bool Equals(const TStrings& other) const;

    // Loading reads the stream from its position to its end. Without an encoding, a byte-order mark chooses
    // one and text without a mark is ANSI; with an encoding, its own mark is skipped. The encoding
    // and whether a mark was there are kept for saving.
    void LoadFromStream(TStream& stream, std::optional<TEncoding> encoding = {});
    // Writes the text at the stream's position, in the given or the kept encoding, with a mark when the
    // loaded text had one (never for ANSI).
    void SaveToStream(TStream& stream, std::optional<TEncoding> encoding = {}) const;
    void LoadFromFile(StringView fileName, std::optional<TEncoding> encoding = {});
    void SaveToFile(StringView fileName, std::optional<TEncoding> encoding = {}) const;
    TEncoding GetEncoding() const noexcept { return FEncoding; }

protected:
    TStrings(TStrings&&) noexcept = default;
    TStrings& operator=(TStrings&&) noexcept = default;

    // Called when the first BeginUpdate opens (true) and the last EndUpdate closes (false).
    virtual void SetUpdateState(bool) {}
    // < 0, 0 or > 0; the default compares in the user's locale without regard to case.
    virtual int CompareStrings(StringView a, StringView b) const;
    [[noreturn]] static void RaiseIndexError(int index);

private:
    bool FWriteBOM = true;
    TEncoding FEncoding = TEncoding::Ansi;
    int FUpdateCount = 0;
};
