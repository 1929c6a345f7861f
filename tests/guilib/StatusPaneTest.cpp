/*
 * Feeds messages and tag errors to the status pane of a ConfigDialog and reads text and background
 * colour back from the edit. Outside an action a new message replaces the old one. While a
 * StatusAction lives, a failure stays: later messages are appended and the colour remains that of
 * the error. Dialogs that share an edit share this state too.
 */
#include "ConfigDialog.h"
#include "ModalAnswers.h"
#include "PlainMessageBox.h"
#include "TestRunner.h"

#include <QScrollBar>
#include <QTextEdit>

namespace {

struct Pane : ConfigDialog
{
    // Called in the body, when the edit declared below has been constructed. The edit has no
    // parent and belongs to the pane.
    Pane() { setInfoEdit(&edit); }

    QString text() const { return edit.toPlainText(); }
    QString colour() const { return edit.palette().color(QPalette::Disabled, QPalette::Base).name(); }

    QTextEdit edit;
};

const QString Green = "#7fff7f";
const QString Red = "#ff7f7f";

} // namespace

class StatusPaneTest : public QObject
{
    Q_OBJECT

private slots:
    void namesTheTagError_data()
    {
        using namespace QkivGlobal;
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        const auto row = [](TMIResult result, const QString& text, const QString& colour) {
            QTest::addRow("%d", result) << int(result) << text << colour;
        };
        const QString head = "-- Lock - ERROR -- \n ";
        row(TMI_OK, "before", Green);
        // No answer from the tag gives the bare headline; the rows below add a line with the
        // reason.
        row(TMI_NO_RESPONSE, "-- Lock - ERROR --", Red);
        row(TMI_TAG_NOT_IN_RANGE, head + "Tag is not in the range of the reader...", "#a0a0a4");
        row(TMI_MEMORY_OVERRUN, head + "Memory overrun...", "#ff7fff");
        row(TMI_MEMORY_LOCKED, head + "Memory is locked, you must specify a access password...", "#7fffff");
        row(TMI_INSUFFICIENT_POWER, head + "Tag has insufficient power...", "#7f7fff");
        row(TMI_WRONG_PASSWORD, head + "Wrong password...", "#800000");
    }

    void namesTheTagError()
    {
        QFETCH(int, result);
        Pane pane;
        pane.infoSetProcessing("before");
        pane.handleError(static_cast<QkivGlobal::TMIResult>(result), "Lock");
        QTEST(pane.text(), "text");
        QTEST(pane.colour(), "colour");
    }

    void failureOutlastsLaterSuccessesOfTheSameAction()
    {
        Pane dialog;
        ConfigDialog page;
        // Both dialogs write to one edit, as a dialog and a page inside it would.
        page.setInfoEdit(&dialog.edit);
        // Comes before the action, so it must not make the action fail, and the next message
        // replaces it.
        dialog.infoSetError("earlier failure");
        {
            const StatusAction action = dialog.beginAction();
            dialog.infoSetOK("name written");
            QVERIFY(!action.failed());
            {
                // The nested action ends first, yet its failure must reach the outer one.
                const StatusAction nested = page.beginAction();
                page.infoAppendError("power refused");
            }
            // Must not wipe the refused power from view, as the action has failed and is still
            // open.
            dialog.clearInfo();
            dialog.infoSetProcessing("reloading");
            dialog.infoSetOK("reloaded");
            QVERIFY(action.failed());
        }
        QCOMPARE(dialog.text(), "name written\npower refused\nreloading\nreloaded");
        QCOMPARE(dialog.colour(), Red);

        // The outer action ended with its scope, so this message replaces the text and the colour
        // turns green again.
        dialog.infoSetOK("next action");
        QCOMPARE(dialog.text(), "next action");
        QCOMPARE(dialog.colour(), Green);
        dialog.clearInfo();
        QCOMPARE(dialog.text() + dialog.colour(), "#ffffff");
    }

    void markupIsShownAsItIs()
    {
        Pane pane;
        pane.infoSet("<b>Dock</b>");
        pane.infoAppend("<img src=x>");
        QCOMPARE(pane.text(), "<b>Dock</b>\n<img src=x>");

        ModalAnswers modals;
        modals.expectBox(QMessageBox::No);
        QCOMPARE(PlainMessageBox::question(nullptr, "Title", "<b>Dock</b>"), QMessageBox::No);
        QCOMPARE(modals.last().textFormat, Qt::PlainText);
    }

    void longLogKeepsAndShowsItsNewestLines()
    {
        Pane pane;
        // Shown so that the edit is laid out and its scroll bar gets a range.
        pane.edit.show();
        constexpr int Last = StatusPane::MaximumLines + 5;
        for (int line = 1; line <= Last; ++line)
            pane.infoAppend(QString::number(line));
        const QStringList lines = pane.text().split('\n');
        QVERIFY(lines.size() <= StatusPane::MaximumLines);
        // Old lines may go in blocks, so the count can fall below the maximum, but by no more than
        // one block.
        QVERIFY(lines.size() >= StatusPane::MaximumLines - StatusPane::DroppedLines);
        // The lines are numbered without gaps: if 905 were left of 1005, the first would read 1005
        // - 905 + 1 = 101.
        QCOMPARE(lines.first().toInt(), Last - lines.size() + 1);
        QCOMPARE(lines.last(), QString::number(Last));
        const QScrollBar* scrollBar = pane.edit.verticalScrollBar();
        QVERIFY(scrollBar->value() > 0);
        QTRY_COMPARE(scrollBar->value(), scrollBar->maximum());
    }

    void doesNothingWithoutAnEdit()
    {
        Pane pane;
        pane.infoSetOK("kept");
        pane.setInfoEdit(nullptr);
        const StatusAction action = pane.beginAction();
        pane.handleError(QkivGlobal::TMI_WRONG_PASSWORD, "Lock");
        pane.infoAppendError("lost");
        pane.clearInfo();
        // Read from the edit itself, which the pane no longer writes to, so the earlier message
        // and colour must be untouched.
        QCOMPARE(pane.text() + pane.colour(), "kept" + Green);
    }
};

VESMIRA_TEST(StatusPaneTest)
#include "StatusPaneTest.moc"
