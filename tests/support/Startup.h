// The libraries' start-up for a test program, once: `start` runs before the first test and `stop` after
// the last, as a library's load and unload run them. At namespace scope of one source of the program:
//     [[maybe_unused]] testing::Environment* const Startup = AddStartup(InitGridData, DoneGridData);
#pragma once

#include <gtest/gtest.h>

#include <functional>

inline testing::Environment* AddStartup(std::function<void()> start, std::function<void()> stop) {
    class TStartup : public testing::Environment {
    public:
        TStartup(std::function<void()> start, std::function<void()> stop)
            : FStart(std::move(start)), FStop(std::move(stop)) {}
        void SetUp() override { FStart(); }
        void TearDown() override { FStop(); }

    private:
        std::function<void()> FStart, FStop;
    };
    return testing::AddGlobalTestEnvironment(new TStartup(std::move(start), std::move(stop)));
}
