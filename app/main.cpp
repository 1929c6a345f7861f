/*
 * Starts the application: it shows a splash screen while the main window initializes, then hands
 * over to the window and the event loop.
 */
#include "Orvane.h"
#include "Version.h"

#include <QApplication>
#include <QSplashScreen>

int main(int argc, char* argv[])
{
    QApplication::setStyle("fusion");
    const QApplication application(argc, argv);
    // Set before the window exists, because a QSettings made without names takes them from here.
    QApplication::setOrganizationName("Kivolt");
    QApplication::setOrganizationDomain("kivolt.example");
    QApplication::setApplicationName("Vesmira");
    g_Vesmira_VersionString = versionText();

    QSplashScreen splash(QPixmap(":/logos/splashLogo"));
    splash.show();

    Orvane window;
    // Connected before init(), so that messages sent during it reach the splash screen.
    QObject::connect(&window, qOverload<const QString&, int, const QColor&>(&Orvane::showSplashMessage), &splash,
                     &QSplashScreen::showMessage);
    window.init(QApplication::arguments());
    window.show();
    splash.finish(&window);
    return QApplication::exec();
}
