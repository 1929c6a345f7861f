/*
 * Saves an empty plot through the real file dialog code, with the user's answers queued in
 * advance, and inspects the resulting file, the reported name and the message boxes. Answers have
 * to be queued before save(), which runs the dialogs. The slots share one temporary folder, so
 * they use different file names to keep out of each other's way.
 */
#include "ModalAnswers.h"
#include "QkivQwt.h"
#include "TestFiles.h"
#include "TestRunner.h"

#include <QTemporaryDir>

#include <qwt_plot.h>

class PlotExportTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_fileName;

    // Clears the name first, so that one left from an earlier save cannot pass for a result. The
    // proposed name has no suffix.
    bool save()
    {
        QwtPlot plot;
        m_fileName.clear();
        return QkivQwt::savePlotToFile(&plot, nullptr, "Save Plot to File", m_folder.filePath("Proposed"), m_fileName);
    }

private slots:
    void writesTheFormatOfTheSuffixOrElseOfTheFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("signature");
        QTest::newRow("no suffix") << "a"
                                   << "PDF"
                                   << "a.pdf"
                                   << "%PDF";
        // The digits after the last dot are not mistaken for a suffix, so .svg is still added.
        QTest::newRow("address in the name") << "b_10.0.0.7"
                                             << "SVG"
                                             << "b_10.0.0.7.svg"
                                             << "<svg";
        QTest::newRow("image") << "c"
                               << "Images"
                               << "c.png"
                               << "PNG";
        QTest::newRow("suffix beats filter") << "d.svg"
                                             << "PDF"
                                             << "d.svg"
                                             << "<svg";
    }

    void writesTheFormatOfTheSuffixOrElseOfTheFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(QString, signature);
        ModalAnswers modals;
        modals.expectFileDialog(m_folder.filePath(typed), filter);

        QVERIFY(save());

        QCOMPARE(m_fileName, m_folder.filePath(written));
        // The signature need not be at the very start: a PNG file has one byte before the letters,
        // and SVG may open with an XML header.
        QVERIFY(readFile(m_fileName).left(200).contains(signature.toLatin1()));
        QCOMPARE(modals.last().filters.mid(0, 3),
                 QStringList({"PDF Documents (*.pdf)", "SVG Documents (*.svg)", "Postscript Documents (*.ps)"}));
    }

    void reportsThatNothingWasWritten()
    {
        const QString older = writeFile(m_folder.filePath("older.ps"), "older");
        for (const QString& target : {older, m_folder.filePath("missing/a.pdf")}) {
            ModalAnswers modals;
            modals.expectFileDialog(target);
            modals.expectBox();
            QVERIFY(!save());
            QCOMPARE(modals.last().icon, QMessageBox::Critical);
            QVERIFY(m_fileName.isEmpty());
        }
        // A failed save must not have emptied or replaced the file that was there.
        QCOMPARE(readFile(older), "older");
    }

    void asksBeforeTheAddedSuffixReplacesAFile()
    {
        // The dialog returns the name without .pdf, so the existing file is met only after the
        // suffix is added. Cancelling asks nothing; accepting asks, and only Yes replaces the
        // file.
        const QString existing = writeFile(m_folder.filePath("Proposed.pdf"), "older");
        ModalAnswers modals;
        modals.expectFileDialogAndCancel();
        QVERIFY(!save());

        modals.expectFileDialogAndAccept();
        modals.expectBox(QMessageBox::No);
        QVERIFY(!save());
        QCOMPARE(readFile(existing), "older");

        modals.expectFileDialogAndAccept();
        modals.expectBox(QMessageBox::Yes);
        QVERIFY(save());
        QVERIFY(readFile(existing).startsWith("%PDF"));
    }
};

VESMIRA_TEST(PlotExportTest)
#include "PlotExportTest.moc"
