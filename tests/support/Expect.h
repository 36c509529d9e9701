// Expecting an exception by class and message.
#pragma once

#include <gtest/gtest.h>

#include "runtime/Exception.h"

// Runs `statement` and checks that it raises ExceptionClass (or a class derived from it) whose
// message contains `text`; an empty `text` accepts any message.
#define EXPECT_RAISES(statement, ExceptionClass, text)                                                                 \
    do {                                                                                                               \
        bool raised_ = false;                                                                                          \
        try {                                                                                                          \
            statement;                                                                                                 \
        } catch (const ExceptionClass& e_) {                                                                           \
            raised_ = true;                                                                                            \
            const String wanted_ = (text);                                                                             \
            EXPECT_NE(e_.Message().find(wanted_), String::npos)                                                        \
                << "message: " << ToUtf8(e_.Message()) << "\nwanted:  " << ToUtf8(wanted_);                            \
        }                                                                                                              \
        EXPECT_TRUE(raised_) << #statement " raised no " #ExceptionClass;                                              \
    } while (0)
