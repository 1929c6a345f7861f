/*
 * Opens the import result and the about dialogs, reads their labels through a window driver while
 * they run, and closes them by their own buttons. The result code is checked after each run,
 * because the button has to end the dialog as accepted.
 */
#include "CImportResultDialog.h"
#include "ModalScript.h"
#include "QkivAboutDialog.h"
#include "QkivButtonIcons.h"
#include "QkivKivAboutDialog.h"
#include "TestRunner.h"
#include "Version.h"

class InformationDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void importDetailsUnfoldAsPlainText()
    {
        CImportResultDialog dialog;
        // Contains a tag, a tab and trailing blanks and newlines. Reading it back unchanged shows
        // that the browser does not interpret the text as HTML.
        const QString details = "/drop\n - <b>a.kiv \n\t-> added\n";
        const int result = driveExec(
            dialog, [&] { return dialog.exec("1 added", details); },
            [&](WindowDriver& window) {
                // Taken before unfolding, so that the second click can be checked to restore
                // exactly this height. The waits are needed because the resize may follow the
                // click later.
                const int foldedHeight = dialog.height();
                QCOMPARE(window.text("statusLabel"), "1 added");
                QVERIFY(!window.isVisible("textBrowser"));
                window.click("detailsButton");
                QTRY_VERIFY(dialog.height() > foldedHeight);
                QCOMPARE(window.text("textBrowser"), details);
                window.saveScreenshot("details");
                window.click("detailsButton");
                QTRY_COMPARE(dialog.height(), foldedHeight);
                window.click("okButton");
            });
        QCOMPARE(result, QDialog::Accepted);
    }

    void aboutDialogsShowVersionAndCredits()
    {
        // Set before the first dialog is built, as its constructor is given no version.
        g_Vesmira_VersionString = "1.2.03d";
        QkivAboutDialog own;
        QkivKivAboutDialog generic("Other", "1.2.03d", {"Plots by Qwt"});
        for (QDialog* dialog : std::initializer_list<QDialog*>{&own, &generic}) {
            const int result = driveExec(*dialog, [](WindowDriver& window) {
                QCOMPARE(window.text("versionLabel"), "Version 1.2.03d");
                // Blank lines separate the credits. The first paragraph names Qwt, and the rest
                // must equal the button licences in number and order.
                const QStringList credits = window.text("licenseLabel").split("\n\n");
                QVERIFY(credits.first().contains("Qwt"));
                QCOMPARE(credits.mid(1), QkivGlobal::buttonLicenseStrings());
                window.click("closeButton");
            });
            QCOMPARE(result, QDialog::Accepted);
        }
    }
};

VESMIRA_TEST(InformationDialogsTest)
#include "InformationDialogsTest.moc"
