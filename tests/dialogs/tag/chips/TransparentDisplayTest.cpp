/*
 * Tests CGen2NxpSendToTransparentDialog, which writes text to a two-line display behind the tag,
 * one command for each character. The scripts edit the line fields and compare three things that
 * must agree: the field, the simulated display and the last message. Opening the dialog clears the
 * display, while a copy stored in the tag stays until it is cleared separately.
 */
#include "CGen2NxpSendToTransparentDialog.h"
#include "ChipTestSupport.h"
#include "TestRunner.h"

using namespace Sim;

class TransparentDisplayTest : public QObject
{
    Q_OBJECT

private slots:
    void everyCharacterKeepsItsPosition()
    {
        Bench bench(passiveReader().withTag(nxpTag(0x0600)));
        CGen2NxpSendToTransparentDialog dialog;
        driveForTag(dialog, bench, [&](WindowDriver& window) {
            QCOMPARE(window.pane(), "-- Cleared Display - OK -- ");
            QCOMPARE(window.window()->focusWidget(), window.find<QLineEdit>("line1TextEdit"));
            auto* edit = window.find<QLineEdit>("line2TextEdit");
            // The four characters go to positions 0 to 3. The last one does not exist in Latin-1
            // and is sent as a question mark, and the message names it because it was written
            // last.
            edit->insert("A é€");
            QCOMPARE(window.pane(), "-- Wrote the character ? to the line 2 at pos 3 - OK -- ");
            edit->setCursorPosition(0);
            // Deleting must not pull the rest of the line to the left. Position 0 becomes an
            // underscore and the others stay where they are.
            window.pressKey("line2TextEdit", Qt::Key_Delete);
            edit->setCursorPosition(15);
            edit->insert("Z");
            QCOMPARE(edit->displayText(), "_ é?___________Z");
            // The deleted position holds an underscore on the display as well, whereas positions
            // that were not touched hold the spaces left by clearing.
            QCOMPARE(displayLine(bench.device(), 1), "_ \xE9?           Z");
            // One command for clearing on opening, four for the inserted characters, one for the
            // deletion and one for the Z.
            QCOMPARE(bench.device().count(Command::CustomTagCommand), 7);
        });
    }

    void aFailedPositionIsTakenBackAndReportedLast()
    {
        Bench bench(passiveReader().withTag(nxpTag(0x0600)));
        CGen2NxpSendToTransparentDialog dialog;
        driveForTag(dialog, bench, [&](WindowDriver& window) {
            // Added after the dialog has opened, so the clearing succeeds and the fault hits the
            // A.
            bench.device().addFault(CommandFault::on(Command::CustomTagCommand).onCall(1));
            auto* edit = window.find<QLineEdit>("line1TextEdit");
            edit->insert("ABC");
            QCOMPARE(edit->displayText(), "_BC_____________");
            QCOMPARE(edit->cursorPosition(), 2);
            QVERIFY(displayLine(bench.device(), 0).startsWith(" BC "));
            // B and C are written after the failure, yet the error has to be the message that
            // remains, or the user would miss it.
            QCOMPARE(window.pane(), "-- Could not write the character A to the tag - ERROR --");
            QCOMPARE(window.paneState(), StatusPane::Error);
        });
    }

    void theStoredCopyOutlastsAnOpening()
    {
        Bench bench(passiveReader().withTag(nxpTag(0x0600)));
        CGen2NxpSendToTransparentDialog dialog;
        // The display line is padded with spaces, so it is trimmed before it is compared with the
        // short text.
        const auto shown = [&] { return displayLine(bench.device(), 0).trimmed(); };
        driveForTag(dialog, bench, [&](WindowDriver& window) {
            window.type("line1TextEdit", "Hi");
            window.click("storeButton");
        });
        driveForTag(dialog, bench, [&](WindowDriver& window) {
            QCOMPARE(shown(), "");
            window.type("line1TextEdit", "Other");
            // Loading replaces what is on the display. The field is emptied because its text no
            // longer matches what the display shows.
            window.click("loadButton");
            QCOMPARE(shown(), "Hi");
            QCOMPARE(window.text("line1TextEdit"), "");
            // Clears the stored copy and leaves the display alone. That the copy is gone shows
            // when it is loaded again and the display turns empty.
            window.click("clearEepromButton");
            QCOMPARE(shown(), "Hi");
            window.click("loadButton");
            QCOMPARE(shown(), "");

            bench.device().refuse(Command::CustomTagCommand);
            window.click("clearDisplayButton");
            QCOMPARE(window.pane(), "-- Could not clear Display - ERROR --");
        });
    }
};

VESMIRA_TEST(TransparentDisplayTest)
#include "TransparentDisplayTest.moc"
