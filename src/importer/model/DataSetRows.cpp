/*
 * Loads, verifies, saves and deletes the imported rows. Fields and verifiers work on the current
 * row, so the loops move FRowIndex along; Verify and SaveRows put it back at the end, also when an
 * exception passes through. These two also advance the caller's start index, which lets a long run
 * be done in portions.
 */
#include <algorithm>

#include "importer/model/CSVHelper.h"
#include "importer/model/DataSet.h"
#include "importer/model/InfoReporter.h"
#include "importer/model/TextForms.h"
#include "runtime/ScopeGuard.h"

void TDataSet::ClearRows() {
    // Swapping with an empty vector also gives the memory back. The texts of the cells live in the
    // pool, so rows and pool are emptied together.
    std::vector<TDataRow>().swap(FRows);
    FTextPool.Clear();
    FRowIndex = -1;
}

void TDataSet::AppendRow() {
    // Growing the vector may move the rows, so a TDataRow reference taken earlier must not be used
    // after this.
    FRows.emplace_back(FieldCount(), RowCount());
    FRowIndex = RowCount() - 1;
}

// Without force a settled row answers from its state, and neither the verifiers nor the handler
// run. The row reference is held throughout, so they must not add or remove rows.
bool TDataSet::VerifyCurrentRow(bool force) {
    TDataRow& row = CurrentRow();
    if (!force && row.State() != drs_NeedVerify) return row.State() == drs_OK;
    row.ResetState();
    bool failed = false;
    for (const auto& verifier : FVerifiers) {
        try {
            if (!verifier->Verify()) {
                failed = true;
                break;
            }
        } catch (const Exception& e) {
            // An exception becomes a message and the next verifier still runs, unlike a false
            // result, which ends the loop. The message alone makes SetVerified settle on
            // drs_Error.
            row.AddErrMsg(L"未知错误: " + e.Message());
        } catch (const std::exception& e) {
            row.AddErrMsg(L"未知错误: " + FromUtf8(e.what()));
        }
    }
    const bool ok = row.SetVerified(failed);
    if (FOnRowVerified) FOnRowVerified(*this, FRowIndex, row);
    return ok;
}

int32_t TDataSet::Verify(int32_t& from, int32_t maxCount, bool /*all*/) {
    const int32_t saved = FRowIndex;
    auto restore = ScopeExit([&] { FRowIndex = saved < RowCount() ? saved : -1; });
    if (from < 0) from = 0;
    int32_t valid = 0;
    // maxCount limits the valid rows, not the rows looked at. For OK, error, OK, OK with from 0
    // and maxCount 2 the loop stops with from at 3.
    while (from < RowCount() && valid < maxCount) {
        FRowIndex = from;
        if (VerifyCurrentRow(false)) ++valid;
        ++from;
    }
    return valid;
}

String TDataSet::LoadRows(TCSVHelper& csv, IInfoReporter* reporter) {
    if (reporter) reporter->BeginProgress(csv.LineCount(), L"正在加载数据...");
    auto end = ScopeExit([&] {
        if (reporter) reporter->EndProgress();
    });
    ClearRows();
    if (csv.Eof()) return L"0\r\n";
    // Which field each column feeds, from the titles of the first line.
    std::vector<TDataField*> feeds(size_t(csv.ColCount()));
    String unknown;
    for (int32_t c = 0; c < csv.ColCount(); ++c) {
        const StringView title = textforms::Trim(csv.ColView(c));
        feeds[size_t(c)] = FindFieldByTitle(title);
        if (!feeds[size_t(c)]) unknown += (unknown.empty() ? L"" : L"、") + String(title);
    }
    csv.Next();
    if (reporter) reporter->StepProgress(1);
    FRows.reserve(size_t(csv.LineCount()));
    while (!csv.Eof()) {
        AppendRow();
        TDataRow& row = FRows.back();
        // Surplus columns of a line are ignored, and a short line leaves the remaining cells
        // Empty.
        const int32_t cols = std::min(csv.ColCount(), int32_t(feeds.size()));
        for (int32_t c = 0; c < cols; ++c)
            if (TDataField* field = feeds[size_t(c)])
                field->StoreText(row.Col(field->DataIndex()), textforms::Trim(csv.ColView(c)), false);
        // AppendRow has made this row the current one, which the verifiers rely on.
        VerifyCurrentRow(false);
        csv.Next();
        if (reporter) reporter->StepProgress(1);
    }
    // The first line of the result is the row count, the second names the titles that matched no
    // field.
    String result = std::to_wstring(RowCount()) + L"\r\n";
    if (!unknown.empty()) result += L"无法识别的标题列：" + unknown;
    return result;
}

int32_t TDataSet::SaveRows(TCSVHelper& csv, int32_t& from, int32_t maxCount, bool serverOrClient) {
    const int32_t saved = FRowIndex;
    auto restore = ScopeExit([&] { FRowIndex = saved < RowCount() ? saved : -1; });
    // The host's column of each field: the place of its output name among the distinct names.
    std::vector<int32_t> columnOf(FFields.size());
    for (size_t i = 0; i < FFields.size(); ++i)
        columnOf[i] = serverOrClient
                          ? int32_t(std::find(FFieldNames.begin(), FFieldNames.end(), FFields[i]->ColName()) -
                                    FFieldNames.begin())
                          : int32_t(i);
    const int32_t zcdlColumn = int32_t(FFieldNames.size());
    // Every line gets all columns, so that a file keeps its shape when trailing values are empty.
    const int32_t columns = serverOrClient ? zcdlColumn + 1 : FieldCount();
    csv.Append(columns);
    if (serverOrClient) {
        for (size_t i = 0; i < FFieldNames.size(); ++i) csv.SetCol(int32_t(i), FFieldNames[i]);
        csv.SetCol(zcdlColumn, L"ZCDL");
    } else {
        for (size_t i = 0; i < FFields.size(); ++i) csv.SetCol(int32_t(i), FFields[i]->Title());
    }
    if (from < 0) from = 0;
    int32_t written = 0;
    while (from < RowCount() && written < maxCount) {
        // The index moves on before the state test, so skipped rows are passed too and do not
        // count towards maxCount.
        FRowIndex = from++;
        if (serverOrClient && FRows[size_t(FRowIndex)].State() != drs_OK) continue;
        csv.Append(columns);
        ++written;
        if (!serverOrClient) {
            for (size_t i = 0; i < FFields.size(); ++i) csv.SetCol(int32_t(i), FFields[i]->GetAsString(tm_Display));
            continue;
        }
        for (size_t i = 0; i < FFields.size(); ++i)
            if (csv.ColView(columnOf[i]).empty()) csv.SetCol(columnOf[i], FFields[i]->GetAsString(tm_Server));
        if (FFilterField && FFilterField->BaseDataRef())
            if (TBaseDataEntry* entry = FFilterField->FindEntry(); entry && entry->Ref())
                csv.SetCol(zcdlColumn, entry->Ref()->RecID());
    }
    return written;
}

// Only rows in state drs_OK are removed. OK, error, OK, OK with maxCount 2 leaves the error row
// and the last one. Rows that move keep the RowIndex() they were created with, and the cursor goes
// to the first row.
int32_t TDataSet::DeleteRows(int32_t from, int32_t maxCount) {
    if (FRows.empty()) return 0;
    if (from < 0) from = 0;
    // One pass: the rows that stay move down over the removed ones.
    int32_t removed = 0;
    size_t out = std::min(size_t(from), FRows.size());
    for (size_t i = out; i < FRows.size(); ++i) {
        if (removed < maxCount && FRows[i].State() == drs_OK) {
            ++removed;
            continue;
        }
        if (out != i) FRows[out] = std::move(FRows[i]);
        ++out;
    }
    FRows.erase(FRows.begin() + std::ptrdiff_t(out), FRows.end());
    FRowIndex = FRows.empty() ? -1 : 0;
    return removed;
}
