// The main of every test program: no error boxes from the system, GoogleTest's own output.
#include <gtest/gtest.h>

#include "runtime/Windows.h"

int main(int argc, char** argv) {
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
