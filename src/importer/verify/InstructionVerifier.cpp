#include "importer/verify/InstructionVerifier.h"

#include "importer/model/CSVHelper.h"
#include "importer/verify/Operators.h"

TInstructionVerifier::TInstructionVerifier(TDataSet* dataSet, TCSVHelper& csv) : TVerifier(dataSet) {
    while (!csv.Eof()) FGroups.push_back(std::make_unique<TInstructionGroup>(dataSet, FConstValues, csv));
}

TInstructionVerifier::~TInstructionVerifier() = default;

bool TInstructionVerifier::Verify() {
    for (const auto& group : FGroups)
        if (!verifyops::Passes(group->invoke())) return false;
    return true;
}

std::unique_ptr<TVerifier> TInstructionVerifier::Read(TDataSet& dataSet, TCSVHelper& csv) {
    return std::make_unique<TInstructionVerifier>(&dataSet, csv);
}

void LoadVerifiers(TDataSet& dataSet, TCSVHelper& csv) { dataSet.LoadVerifiers(csv, &TInstructionVerifier::Read); }
