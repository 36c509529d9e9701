// Runs a function when the scope ends, however it ends. Every Begin.../End... bracket uses one:
//     doc.BeginUpdate();
//     auto endUpdate = ScopeExit([&] { doc.EndUpdate(); });
#pragma once

#include <exception>
#include <utility>

template <class F> class [[nodiscard]] ScopeGuard {
public:
    explicit ScopeGuard(F f) noexcept : FFunc(std::move(f)), FUncaught(std::uncaught_exceptions()) {}
    ScopeGuard(ScopeGuard&& other) noexcept
        : FFunc(std::move(other.FFunc)), FUncaught(other.FUncaught), FActive(std::exchange(other.FActive, false)) {}
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    // While another exception unwinds the scope, a failure of the closing call is dropped: the first
    // error is the one worth reporting. Otherwise it propagates.
    ~ScopeGuard() noexcept(false) { // NOLINT(bugprone-exception-escape): propagating is the point
        if (!FActive) return;
        if (std::uncaught_exceptions() > FUncaught) {
            try {
                FFunc();
            } catch (...) {
            }
        } else {
            FFunc();
        }
    }
    void Dismiss() noexcept { FActive = false; }

private:
    F FFunc;
    int FUncaught;
    bool FActive = true;
};

template <class F> ScopeGuard<F> ScopeExit(F f) { return ScopeGuard<F>(std::move(f)); }
