#include "PointerTable.h"
#include "TestRunner.h"

#include <QRandomGenerator>

#include <unordered_map>
#include <vector>

struct ShownChildren;

class PointerTableTest : public QObject
{
    Q_OBJECT

private slots:
    // Rows come and go in any order, many of them: every row that has a list is found with it, and
    // none that has none, also after the table has grown and entries moved up into freed slots.
    void findsWhatIsLeftAfterRowsComeAndGo()
    {
        constexpr int Rows = 20'000;
        constexpr int Steps = 200'000;
        // Addresses as rows have them: apart by the size of a row, so that many share the low bits.
        constexpr quintptr RowSize = 96;
        std::vector<char> rows(Rows * RowSize);
        const auto row = [&](int i) { return reinterpret_cast<const TreeItem*>(&rows[size_t(i) * RowSize]); };
        const auto list = [&](int i) { return reinterpret_cast<ShownChildren*>(&rows[size_t(i) * RowSize + 1]); };

        PointerTable<ShownChildren*, nullptr> index;
        std::unordered_map<int, bool> listed;
        QRandomGenerator random(7);
        for (int step = 0; step < Steps; ++step) {
            const int i = int(random.bounded(Rows));
            // More erasures than insertions at times, so that the table thins out and fills again.
            const bool erasing = listed[i] && random.bounded(step % 50'000 < 25'000 ? 3 : 2) == 0;
            if (!listed[i]) {
                index.insert(row(i), list(i));
                listed[i] = true;
            } else if (erasing) {
                index.erase(row(i));
                listed[i] = false;
            }
        }
        int missed = 0;
        int stray = 0;
        for (int i = 0; i < Rows; ++i) {
            ShownChildren* found = index.find(row(i));
            missed += listed[i] && found != list(i);
            stray += !listed[i] && found;
        }
        QCOMPARE(missed, 0);
        QCOMPARE(stray, 0);

        index.erase(row(0)); // twice, or never listed
        index.erase(row(0));
        QVERIFY(!index.find(row(0)));
        QVERIFY(!index.find(nullptr));
        index.reset();
        QVERIFY(!index.find(row(1)));
        index.insert(row(1), list(1));
        QCOMPARE(index.find(row(1)), list(1));
    }
};

VESMIRA_TEST(PointerTableTest)
#include "PointerTableTest.moc"
