#pragma once

#include <QTest>

// Runs one step of a test that is a helper call, and ends the test function
// when the step failed (a QVERIFY inside a helper only leaves the helper).
#define STEP(call)                        \
    do {                                  \
        call;                             \
        if (QTest::currentTestFailed())   \
            return;                       \
    } while (false)
