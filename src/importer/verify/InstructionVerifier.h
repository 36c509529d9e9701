// The verification program: named groups run in program order on the current row; the first group
// that does not pass fails the row.
#pragma once

#include <memory>
#include <vector>

#include "importer/model/Verifier.h"
#include "importer/verify/InstructionGroup.h"

class TInstructionVerifier : public TVerifier {
public:
    // Reads groups until the end of the text.
    TInstructionVerifier(TDataSet* dataSet, TCSVHelper& csv);
    ~TInstructionVerifier() override;

    bool Verify() override;
    int32_t GroupCount() const noexcept { return int32_t(FGroups.size()); }
    TInstructionGroup& Group(int32_t index) const { return *FGroups.at(size_t(index)); }

    // What the data set calls to read a program.
    static std::unique_ptr<TVerifier> Read(TDataSet& dataSet, TCSVHelper& csv);

private:
    std::vector<std::unique_ptr<TInstructionGroup>> FGroups;
    TInstructionGroup::TConstValues FConstValues;
};

// Replaces the data set's verifiers by the format check and the program of this text.
void LoadVerifiers(TDataSet& dataSet, TCSVHelper& csv);
