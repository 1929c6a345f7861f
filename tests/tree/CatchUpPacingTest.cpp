/*
 * Asks for the pace of a new tag when a catch-up has ended but its layout is not reported yet.
 * With 3 tags placed the pace is not Rows, with 1000 it is.
 */
#include "CatchUpPacing.h"
#include "TestRunner.h"

#include <QSignalSpy>

class CatchUpPacingTest : public QObject
{
    Q_OBJECT

private slots:
    void aNewTagWhileTheViewLaysOutMassesWaitsWithTheNextMasses_data()
    {
        QTest::addColumn<int>("placed");
        QTest::addColumn<bool>("waits");
        QTest::newRow("after a few") << 3 << false;
        QTest::newRow("after masses") << 1000 << true;
    }

    void aNewTagWhileTheViewLaysOutMassesWaitsWithTheNextMasses()
    {
        QFETCH(int, placed);
        QFETCH(bool, waits);
        CatchUpPacing pacing;
        for (int i = 0; i < placed; ++i)
            pacing.schedule(pacing.paceOfNewTag());
        pacing.begin(true);
        pacing.end();
        // Connected after end(), so an empty spy shows that no layout was reported while the pace
        // was asked.
        QSignalSpy laidOut(&pacing, &CatchUpPacing::laidOut);

        // Before the view has laid out what was placed.
        QCOMPARE(pacing.paceOfNewTag() == CatchUpPacing::Pace::Rows, waits);
        QVERIFY(laidOut.isEmpty());
    }
};

VESMIRA_TEST(CatchUpPacingTest)
#include "CatchUpPacingTest.moc"
