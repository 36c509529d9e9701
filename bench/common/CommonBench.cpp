// The foundation's figures: a million inserted rows of a shared matrix cost one physical row, and the
// text loader's time per line does not grow with the file.
#include <string>

#include "common/matrix/ShareStoreMatrix.h"
#include "common/text/TextLoader.h"
#include "runtime/Stream.h"
#include "runtime/String.h"
#include "support/Bench.h"

namespace {

void SharedMatrixRows(bool tiny) {
    const int32_t rows = tiny ? 10000 : 1000000;
    TCommonMatrix matrix;
    matrix.Reset(50, 1);
    matrix.SetItems(3, 0, 7);
    const double t = bench::Best([&] {
        matrix.RowAxis()->Insert(1, rows);
        matrix.RowAxis()->Delete(1, rows);
    });
    const double before = matrix.Storage().SlotCount();
    matrix.RowAxis()->Insert(1, rows);
    const double added = matrix.Storage().SlotCount() - before;
    bench::Row("shared matrix: physical rows taken by inserting " + bench::Count(rows) + " rows", bench::Count(added),
               bench::Time(t), added, "1 row", added <= 1);
}

// Ten GBK fields a line, some quoted, some Chinese.
void MakeText(TMemoryStream& stream, int lines) {
    const AnsiString row =
        ToGbk(L"10023,\"显示器, 27 寸\",東区仓库,3,1299.50,2026/5/1,在用,\"说明\"\"甲\"\"\",A-17,备注\r\n");
    stream.SetSize(0);
    for (int i = 0; i < lines; ++i) stream.WriteBuffer(row.data(), int32_t(row.size()));
}

// One text of `lines` lines, ready to load again and again.
struct TLoad {
    explicit TLoad(int lines) {
        MakeText(text, lines);
        loader.SetSeperateChar(',');
        loader.SetQuoteConcern(true);
        loader.SetOnSetText([this](int, int, const String& value) { cells += value.empty() ? 0 : 1; });
    }
    void operator()() {
        text.SetPosition(0);
        loader.LoadText(text);
    }
    TMemoryStream text;
    TTextLoader loader;
    long long cells = 0;
};

void TextLoaderScaling(bool tiny) {
    const int small = tiny ? 200 : 20000, large = tiny ? 2000 : 200000;
    TLoad a(small), b(large);
    const auto [perSmall, perLarge] = bench::BestPerItem([&] { a(); }, small, [&] { b(); }, large);
    bench::Row("text loader: time a line at " + bench::Count(large) + " lines vs " + bench::Count(small),
               bench::Time(perLarge), bench::Time(perSmall), perLarge / perSmall, "<= 1.3", perLarge / perSmall <= 1.3);
}

} // namespace

int main(int argc, char** argv) {
    const bool tiny = bench::Tiny(argc, argv);
    SharedMatrixRows(tiny);
    TextLoaderScaling(tiny);
    return 0;
}
