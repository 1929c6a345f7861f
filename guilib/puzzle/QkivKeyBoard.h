/*
 * Holds the settled well apart from the falling piece, which joins it only on landing; score,
 * level and lines go out as signals.
 */
#pragma once

#include "QkivKeyWell.h"

#include <QBasicTimer>
#include <QFrame>
#include <QLabel>
#include <QPointer>

/// The falling-block puzzle's playing field: it runs the game, takes the keys and paints the well.
class QkivKeyBoard : public QFrame
{
    Q_OBJECT

public:
    explicit QkivKeyBoard(QWidget* parent = nullptr);

    void setNextPieceLabel(QLabel* label) { m_nextPieceLabel = label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void start();
    /// Pauses or resumes.
    void pause();

signals:
    void scoreChanged(int score);
    void levelChanged(int level);
    void linesRemovedChanged(int numLines);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool handleKey(int key);
    // Takes over the piece and position if they fit; otherwise changes nothing and returns false.
    bool tryMove(const QkivKeyPiece& piece, int newX, int newY);
    bool tryDescend();
    void stepDown();
    void drop();
    void settlePiece(int dropHeight);
    void rewardLines(int lines);
    void dealPiece();
    void startFallTimer();

    QSize sizeForSquares(int side) const;
    QSize squareSize() const;
    void drawSquare(QPainter& painter, QPoint topLeft, QkivKeyShape shape) const;
    void previewNextPiece();

    QBasicTimer m_timer;
    // Not owned; it turns null if the label is deleted, and the preview is then skipped.
    QPointer<QLabel> m_nextPieceLabel;
    bool m_started = false;
    bool m_paused = false;
    // True from the removal of full rows until the tick that deals the next piece, or a restart.
    bool m_waitingAfterLine = false;
    QkivKeyPiece m_piece;
    QkivKeyPiece m_nextPiece;
    // The well cell of the piece's origin, so a smaller y is lower.
    QPoint m_position;
    int m_linesRemoved = 0;
    int m_piecesDropped = 0;
    int m_score = 0;
    int m_level = 1;
    QkivKeyWell m_well;
};
