// Tests of the server as a host meets it: QORTransport.dll copied alone into a folder of its own, loaded
// from there (it unpacks its engines beside itself), and driven through GetDataTrans.
#pragma once

#include <gtest/gtest.h>

#include "Transport.h"
#include "com/ComBstr.h"
#include "runtime/Interface.h"
#include "support/TempFolder.h"

class ServerInFolder : public testing::Test {
protected:
    // Copies the library at `library` into `folder`, which the suite has made and filled, and loads it.
    static void LoadServer(const String& library) {
        ASSERT_TRUE(::CopyFileW(library.c_str(), folder->File(L"QORTransport.dll").c_str(), FALSE));
        module = ::LoadLibraryW(folder->File(L"QORTransport.dll").c_str());
        ASSERT_TRUE(module);
        using TGet = HRESULT(__stdcall*)(IDataTrans**);
        auto get = reinterpret_cast<TGet>(reinterpret_cast<void*>(::GetProcAddress(module, "GetDataTrans")));
        ASSERT_TRUE(get);
        ASSERT_EQ(get(trans.Put()), S_OK);
    }
    // Lets go of the object and the library, and of the folder. Asked first, as COM asks, the server lets
    // its engine libraries go before it goes itself.
    static void UnloadServer() {
        trans.Reset();
        if (module) {
            using TCanUnload = HRESULT(__stdcall*)();
            auto canUnload =
                reinterpret_cast<TCanUnload>(reinterpret_cast<void*>(::GetProcAddress(module, "DllCanUnloadNow")));
            EXPECT_TRUE(canUnload && canUnload() == S_OK);
            ::FreeLibrary(module);
        }
        module = nullptr;
        delete folder;
        folder = nullptr;
    }

    static String Read(AnsiView config) {
        ComBstr result;
        EXPECT_EQ(trans->ReadData(ComBstr(FromAnsi(config)).Get(), result.Put()), S_OK);
        return result.ToString();
    }
    static bool Write(AnsiView config, StringView data) {
        VARIANT_BOOL ok = 7;
        EXPECT_EQ(trans->WriteData(ComBstr(FromAnsi(config)).Get(), ComBstr(data).Get(), &ok), S_OK);
        return ok == VARIANT_TRUE;
    }

    static inline TTempFolder* folder = nullptr;
    static inline HMODULE module = nullptr;
    static inline Ref<IDataTrans> trans;
};
