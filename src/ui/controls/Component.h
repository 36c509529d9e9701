// Ownership of the window layer: a component frees the components it owns, last made first; one that
// is freed by anyone else leaves its owner's list first. Owners are raw back-pointers, never owners.
#pragma once

#include <vector>

#include "runtime/String.h"

class TComponent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    virtual ~TComponent();

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Component(int index) const { return FComponents.at(size_t(index)); }
    // Frees every owned component now (a form does so before its window goes).
    void DestroyComponents();

    const String& Name() const { return FName; }
    void SetName(StringView name) { FName = String(name); }

    // True from the start of the destructor of the most derived class that calls BeginDestroy.
    bool Destroying() const { return FDestroying; }

protected:
    void BeginDestroy() { FDestroying = true; }

private:
    TComponent* FOwner;
    std::vector<TComponent*> FComponents; // owned
    String FName;
    bool FDestroying = false;
};
