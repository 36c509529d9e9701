// The embedded libraries of a module, here the test program's own resources.
#include <gtest/gtest.h>

#include "runtime/Stream.h"
#include "server/resources/ResourceList.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace {
bool Exists(const String& file) { return ::GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES; }
} // namespace

TEST(ResourceList, ListsNamesAndNumbers) {
    const TResList list(::GetModuleHandleW(nullptr));
    bool named = false, numbered = false;
    for (int i = 0; i < list.Count(); ++i) {
        const auto& e = list.Item(i);
        if (e.Name == L"A_B_DLL" && e.TypeId == WORD(uintptr_t(RT_RCDATA))) named = true;
        if (e.Name.empty() && e.NameId == 7) numbered = true;
    }
    EXPECT_TRUE(named);
    EXPECT_TRUE(numbered);
}

TEST(EmbeddedLibraries, WritesLibrariesAndReplacesOnlyWhatItCan) {
    TTempFolder folder;
    WriteFileBytes(folder.File(L"A.B.DLL"), "old library");
    WriteFileBytes(folder.File(L"LOCKED.DLL"), "in use");
    {
        // A library that is loaded cannot be replaced: here a file open without sharing stands for it.
        HANDLE locked =
            ::CreateFileW(folder.File(L"LOCKED.DLL").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(locked, INVALID_HANDLE_VALUE);
        WriteEmbeddedLibraries(::GetModuleHandleW(nullptr), folder.Path());
        ::CloseHandle(locked);
    }
    EXPECT_EQ(ReadFileBytes(folder.File(L"A.B.DLL")),
              AnsiString("new library") + '\0');                    // rewritten although it existed
    EXPECT_EQ(ReadFileBytes(folder.File(L"LOCKED.DLL")), "in use"); // whole, not half written
    EXPECT_FALSE(Exists(folder.File(L"X.DLLX")));
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(folder.File(L"*.tmp").c_str(), &data);
    EXPECT_EQ(find, INVALID_HANDLE_VALUE) << "a temporary file is left";
    if (find != INVALID_HANDLE_VALUE) ::FindClose(find);

    // A folder that cannot be written is left as it is, without an error.
    EXPECT_NO_THROW(WriteEmbeddedLibraries(::GetModuleHandleW(nullptr), folder.File(L"missing")));
    EXPECT_FALSE(Exists(folder.File(L"missing")));
}
