#pragma once

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

/// Lets one program hold several test classes. Its first argument names the class to run; the
/// rest goes to Qt Test.
namespace TestRunner {

using Factory = std::function<std::unique_ptr<QObject>()>;

bool add(const char* className, const Factory& factory);
int run(QStringList arguments);

} // namespace TestRunner

/// Stands at the end of a test's source file, before the include of its .moc file.
#define VESMIRA_TEST(Class)                                                                                            \
    [[maybe_unused]] static const bool registered##Class =                                                             \
        TestRunner::add(#Class, [] { return std::make_unique<Class>(); });
