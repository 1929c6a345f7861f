/*
 * Runs a registered test class with widgets; closing the last window does not end the application.
 */
#include "TestRunner.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setStyle("fusion");
    QApplication::setQuitOnLastWindowClosed(false);
    return TestRunner::run(QApplication::arguments());
}
