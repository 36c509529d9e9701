#include "grid/api/IntfFactory.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// Constant-initialised: the list itself is made by InitGridIntfFactory.
std::unique_ptr<std::vector<TGridIntfCreator>> Creators;
} // namespace

void InitGridIntfFactory() {
    if (!Creators) Creators = std::make_unique<std::vector<TGridIntfCreator>>();
}

void DoneGridIntfFactory() { Creators.reset(); }

void RegisterGridIntfCreator(TGridIntfCreator Creator) {
    if (!Creator) return;
    InitGridIntfFactory();
    if (std::find(Creators->begin(), Creators->end(), Creator) == Creators->end()) Creators->push_back(Creator);
}

void CreateGridIntf(const GUID& IID, Ref<IUnknown>& Obj) {
    Obj.Reset();
    if (Creators) {
        // A copy, so that a creator may register another one while it is asked.
        const std::vector<TGridIntfCreator> creators = *Creators;
        for (auto it = creators.rbegin(); it != creators.rend(); ++it) {
            Ref<IUnknown> made;
            (*it)(IID, made);
            if (!made) continue;
            if (SUCCEEDED(made->QueryInterface(IID, Obj.PutVoid())) && Obj) return;
            Obj.Reset();
        }
    }
    throw EClassNotFound(L"指定接口没有注册实现对象！");
}

void CreateGridData(Ref<IGridData>& Data) { Data = CreateGridIntf<IGridData>(); }
