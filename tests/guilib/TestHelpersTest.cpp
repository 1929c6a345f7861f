/*
 * Tests the test helpers themselves: they must fail the running test when something is wrong. A
 * failure is announced with QEXPECT_FAIL before the helper runs, and a passing check right after
 * it tells whether the helper used the announcement up. If the helper stayed silent, that check
 * counts as an unexpected pass and fails the test. The last slot takes the good path and checks
 * what a script leaves behind in a dialog.
 */
#include "ModalAnswers.h"
#include "ModalScript.h"
#include "PlainMessageBox.h"
#include "TestRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QSpinBox>

/// Helpers that let a fault pass would hollow out every test that uses them.
class TestHelpersTest : public QObject
{
    Q_OBJECT

    static void expectFailure() { QEXPECT_FAIL("", "The helper must object", Continue); }

    /// Fails if the expected failure has not been used up.
    static void verifyHelperObjected() { QVERIFY(true); }

    template <typename Widget>
    static Widget* add(QWidget& window, const char* name)
    {
        auto* widget = new Widget(&window);
        widget->setObjectName(name);
        return widget;
    }

private slots:
    void unexpectedAndMissingBoxesFailTheTest()
    {
        {
            // The inner scope matters: the answers are destroyed at its end, and only then can the
            // box still expected be reported as missing.
            ModalAnswers modals;
            expectFailure();
            PlainMessageBox::critical(nullptr, "Error", "Surprise");
            verifyHelperObjected();

            modals.expectInput("typed");
            QCOMPARE(QInputDialog::getText(nullptr, "Unlock", "Code:"), "typed");

            modals.expectBox();
            expectFailure();
        }
        verifyHelperObjected();
    }

    void driverRefusesWhatAUserCannotReach()
    {
        QWidget form;
        add<QCheckBox>(form, "disabled")->setEnabled(false);
        add<QCheckBox>(form, "hidden")->hide();
        add<QCheckBox>(form, "covered");
        form.show();
        WindowDriver window(&form);
        QDialog modal;
        // The covered box comes last, because the modal dialog stays open from then on.
        for (const QString name : {"disabled", "hidden", "covered"}) {
            if (name == "covered")
                modal.open();
            expectFailure();
            window.click(name);
            verifyHelperObjected();
            QVERIFY(!window.isChecked(name));
        }
    }

    void scriptWorksADialogThatOpensLater()
    {
        QDialog dialog;
        auto* spinBox = add<QDoubleSpinBox>(dialog, "spinBox");
        auto* comboBox = add<QComboBox>(dialog, "comboBox");
        comboBox->addItems({"EPC", "User"});
        auto* groupBox = add<QGroupBox>(dialog, "groupBox");
        // A checkable group box starts out checked, so unchecking it in the script is a real
        // change.
        groupBox->setCheckable(true);

        driveDialog<QDialog>([&] { QTimer::singleShot(0, &dialog, &QDialog::exec); },
                             [](WindowDriver& window) {
                                 window.type("spinBox", "12.5");
                                 window.select("comboBox", "User");
                                 window.setChecked("groupBox", false);
                             });

        QCOMPARE(spinBox->value(), 12.5);
        QCOMPARE(comboBox->currentIndex(), 1);
        QVERIFY(!groupBox->isChecked());
        QVERIFY(!dialog.isVisible());
    }
};

VESMIRA_TEST(TestHelpersTest)
#include "TestHelpersTest.moc"
