/*
 * Maps class names to factories. VESMIRA_TEST fills the map during static initialisation, before
 * main() calls run().
 */
#include "TestRunner.h"

#include <QMap>

namespace {

QMap<QString, TestRunner::Factory>& factories()
{
    // Built at its first use, so registrations from several source files may come in any order.
    static QMap<QString, TestRunner::Factory> instance;
    return instance;
}

} // namespace

bool TestRunner::add(const char* className, const Factory& factory)
{
    factories().insert(className, factory);
    return true;
}

int TestRunner::run(QStringList arguments)
{
    const Factory factory = factories().value(arguments.value(1));
    if (!factory) {
        qCritical("Name one of these test classes first: %s", qPrintable(factories().keys().join(", ")));
        return 2;
    }
    arguments.removeAt(1);
    const int failures = QTest::qExec(factory().get(), arguments);
    // Carries out pending deleteLater() calls, as no event loop follows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return failures == 0 ? 0 : 1;
}
