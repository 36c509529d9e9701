// Damaged workbooks: seeded byte flips and truncations of the workbooks of another writer, in the
// workbook stream and in the container around it. Each either reads or raises the reader's error.
#include <gtest/gtest.h>

#include <random>

#include "BiffBuilder.h"
#include "importer/workbook/ADOExcelReader.h"
#include "importer/workbook/ExcelLoader.h"
#include "importer/workbook/WorkbookFile.h"
#include "support/TempFolder.h"

namespace {

// Loads and reads every field of every table; false when the reader refused the file.
bool ReadAll(const String& path) {
    try {
        TADOExcelReader reader;
        reader.Load(path);
        for (int32_t t = 0; t < reader.TableCount(); ++t) {
            TExcelRecordSet& table = reader.GetTable(t);
            for (; !table.Eof(); table.Next())
                for (int32_t i = 0; i < table.FieldCount(); ++i) FieldText(table.Field(i));
        }
        return true;
    } catch (const EExcelReadError&) {
        return false;
    }
}

Bytes Mutated(Bytes bytes, std::mt19937& random) {
    if (bytes.empty()) return bytes;
    if (random() % 4 == 0) {
        bytes.resize(random() % bytes.size());
        return bytes;
    }
    const unsigned flips = 1 + random() % 8;
    for (unsigned i = 0; i < flips; ++i) {
        const size_t at = random() % bytes.size();
        // Mostly small changes to lengths and counts, sometimes a whole new byte.
        bytes[at] = random() % 2 ? uint8_t(bytes[at] ^ (1u << random() % 8)) : uint8_t(random());
    }
    return bytes;
}

} // namespace

TEST(DamagedWorkbooks, NeverCrashOrHang) {
    TTempFolder folder;
    std::mt19937 random(20241229);
    int refused = 0, total = 0;
    for (const wchar_t* name : {L"cards.xls", L"dates1904.xls", L"strings.xls"}) {
        const String source = String(L"data\\") + name;
        const auto stream = ReadWorkbookStream(source);
        const Bytes file = ReadBytes(source);
        const String path = folder.File(L"mutant.xls");
        for (int i = 0; i < 150; ++i, ++total) {
            WriteCompoundFile(path, Mutated(stream, random));
            refused += !ReadAll(path);
        }
        for (int i = 0; i < 40; ++i, ++total) {
            WriteBytes(path, Mutated(file, random));
            refused += !ReadAll(path);
        }
    }
    // Both kinds of answer occur: damage is found, and damage to mere values still reads.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, total);
}
