/*
 * Runs the registered test class that the first argument names, without a GUI.
 */
#include "TestRunner.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    return TestRunner::run(QCoreApplication::arguments());
}
