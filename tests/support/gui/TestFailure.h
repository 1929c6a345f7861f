#pragma once

#include <QTest>

/// Fails the running test from inside a helper; the test itself goes on. QEXPECT_FAIL applies.
inline void failTest(const QString& reason)
{
    QTest::qVerify(false, "user action", qUtf8Printable(reason), __FILE__, __LINE__);
}
