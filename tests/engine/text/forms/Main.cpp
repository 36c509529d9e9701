/*
 * Keeps the argument left after GoogleTest removes its own, then runs the tests without system
 * error boxes.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/Windows.h"

std::string gPlenvoPath;

int main(int argc, char** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) gPlenvoPath = argv[1];
    return RUN_ALL_TESTS();
}
