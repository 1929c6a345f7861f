/*
 * Checks the puzzle from the inside out: first the rotation of single pieces, then the well that
 * holds placed pieces, then the whole window played by clicks and keys. In the well a position is
 * column and row, with row 0 at the bottom.
 */
#include "QkivKeyBoard.h"
#include "QkivKeyWindow.h"
#include "TestRunner.h"
#include "WindowDriver.h"

namespace {

QkivKeyPiece pieceOf(QkivKeyShape shape)
{
    QkivKeyPiece piece;
    piece.setShape(shape);
    return piece;
}

} // namespace

class PuzzleTest : public QObject
{
    Q_OBJECT

private slots:
    void piecesRotateExceptForTheSquare()
    {
        const QkivKeyPiece line = pieceOf(QkivKeyShape::Line);
        QCOMPARE(std::pair(line.rotatedLeft().minX(), line.rotatedLeft().maxX()), std::pair(-1, 2));
        QCOMPARE(std::pair(line.rotatedRight().minX(), line.rotatedRight().maxX()), std::pair(-2, 1));
        const QkivKeyPiece square = pieceOf(QkivKeyShape::Square);
        QCOMPARE(square.rotatedLeft().squares(), square.squares());
    }

    void fullRowsGoAndTheRestSinks()
    {
        QkivKeyWell well;
        const QkivKeyPiece square = pieceOf(QkivKeyShape::Square);
        // A square also takes the column to its right and the row below: at {9, 1} it would need
        // column 10, at {0, 0} row -1.
        QVERIFY(!well.fits(square, {9, 1}) && !well.fits(square, {0, 0}));
        for (int x = 0; x < 8; x += 2)
            well.place(square, {x, 1});
        // Four squares fill columns 0 to 7 of rows 0 and 1. The line stands on them in column 0
        // and must sink by two rows when they go.
        well.place(pieceOf(QkivKeyShape::Line), {0, 4});
        QVERIFY(!well.fits(square, {7, 1}));
        QCOMPARE(well.removeFullRows(), 0);

        well.place(square, {8, 1});
        QCOMPARE(well.removeFullRows(), 2);
        QCOMPARE(well.at({0, 0}), QkivKeyShape::Line);
        QCOMPARE(well.at({1, 0}), QkivKeyShape::None);
        QCOMPARE(well.at({0, 4}), QkivKeyShape::None);
    }

    void gameScoresPausesEndsAndRestarts()
    {
        QkivKeyWindow puzzle;
        puzzle.show();
        WindowDriver window(&puzzle);
        const auto drop = [&] {
            const double before = window.value("scoreDisplay");
            window.pressKey("board", Qt::Key_Space);
            return window.value("scoreDisplay") - before;
        };
        window.click("pauseButton");
        window.click("startButton");
        QCOMPARE(window.value("levelDisplay"), 1);
        // A piece of height 2 to 4 falls through the 22 rows and scores 7 on top.
        const double points = drop();
        QVERIFY(points >= 25 && points <= 27);

        // Start neither resumes nor restarts a paused game, so the drop scores nothing and the
        // score stays.
        window.click("pauseButton");
        window.click("startButton");
        QCOMPARE(drop(), 0);
        QCOMPARE(window.value("scoreDisplay"), points);

        window.click("pauseButton");
        int pieces = 1;
        // A drop without points is taken for the end of the game. The count starts at 1 for the
        // piece dropped above, and the bound of 100 ends the loop if the game never does.
        while (pieces < 100 && drop() > 0)
            ++pieces;
        QVERIFY(pieces > 4 && pieces < QkivKeyWell::Rows);
        window.saveScreenshot("over");

        window.click("startButton");
        QCOMPARE(window.value("scoreDisplay"), 0);
        QVERIFY(drop() >= 25);
    }
};

VESMIRA_TEST(PuzzleTest)
#include "PuzzleTest.moc"
