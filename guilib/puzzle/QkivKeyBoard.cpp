/*
 * Runs the game with one timer and the keyboard. Ticks and keys both move the falling piece
 * through tryMove(), which changes piece and position only if the well has room. A piece that
 * cannot descend is written into the well by settlePiece(), which then either deals the next one
 * at once or, after full rows, leaves that to a later tick. A deal without room ends the game.
 * While no piece falls, m_piece has the shape None, which shuts out the keys.
 */
#include "QkivKeyBoard.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

constexpr int PreferredSquareSide = 15;
constexpr int MinimumSquareSide = 5;
constexpr int EntryColumn = 6;
constexpr int TopRow = QkivKeyWell::Rows - 1;
constexpr int PiecesPerLevel = 25;
constexpr int PointsPerPiece = 7;
constexpr int PointsPerLine = 10;
constexpr int BaseFallIntervalMs = 1000;
constexpr int WaitAfterLineMs = 500;
constexpr int LitEdgePercent = 150;
constexpr int ShadedEdgePercent = 200;

} // namespace

QkivKeyBoard::QkivKeyBoard(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(Panel | Sunken);
    setFocusPolicy(Qt::StrongFocus);
    // dealPiece() hands out the piece drawn one round earlier, so the first must be drawn before a
    // game starts.
    m_nextPiece.setRandomShape();
}

QSize QkivKeyBoard::sizeHint() const
{
    return sizeForSquares(PreferredSquareSide);
}

QSize QkivKeyBoard::minimumSizeHint() const
{
    return sizeForSquares(MinimumSquareSide);
}

void QkivKeyBoard::start()
{
    if (m_paused)
        return;
    m_started = true;
    m_waitingAfterLine = false;
    m_linesRemoved = 0;
    m_piecesDropped = 0;
    m_score = 0;
    m_level = 1;
    m_well = {};
    emit linesRemovedChanged(m_linesRemoved);
    emit scoreChanged(m_score);
    emit levelChanged(m_level);
    startFallTimer();
    dealPiece();
}

void QkivKeyBoard::pause()
{
    if (!m_started)
        return;
    // Resuming begins a full fall interval. A wait after full rows survives the pause through its
    // flag, so the next tick still deals.
    m_paused = !m_paused;
    if (m_paused)
        m_timer.stop();
    else
        startFallTimer();
    update();
}

void QkivKeyBoard::keyPressEvent(QKeyEvent* event)
{
    const bool playing = m_started && !m_paused && m_piece.shape() != QkivKeyShape::None;
    if (!playing || !handleKey(event->key()))
        QFrame::keyPressEvent(event);
}

bool QkivKeyBoard::handleKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        tryMove(m_piece, m_position.x() + (key == Qt::Key_Left ? -1 : 1), m_position.y());
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        tryMove(key == Qt::Key_Up ? m_piece.rotatedLeft() : m_piece.rotatedRight(), m_position.x(), m_position.y());
        return true;
    case Qt::Key_Space:
        drop();
        return true;
    case Qt::Key_D:
        stepDown();
        return true;
    default:
        return false;
    }
}

void QkivKeyBoard::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer.timerId()) {
        QFrame::timerEvent(event);
    } else if (m_waitingAfterLine) {
        m_waitingAfterLine = false;
        // In this order, so that a piece without room leaves the timer stopped.
        startFallTimer();
        dealPiece();
    } else {
        stepDown();
    }
}

bool QkivKeyBoard::tryMove(const QkivKeyPiece& piece, int newX, int newY)
{
    const QPoint position(newX, newY);
    if (!m_well.fits(piece, position))
        return false;
    m_piece = piece;
    m_position = position;
    update();
    return true;
}

bool QkivKeyBoard::tryDescend()
{
    return tryMove(m_piece, m_position.x(), m_position.y() - 1);
}

void QkivKeyBoard::stepDown()
{
    if (!tryDescend())
        settlePiece(0);
}

void QkivKeyBoard::drop()
{
    int height = 0;
    while (tryDescend())
        ++height;
    settlePiece(height);
}

void QkivKeyBoard::settlePiece(int dropHeight)
{
    m_well.place(m_piece, m_position);
    // Cleared once it is in the well, so that keys during the wait after full rows cannot move it
    // again.
    m_piece = {};
    update();

    // The 25th piece raises level 1 to 2, and the timer must restart for the shorter interval:
    // 1000 / 3 = 333 ms instead of 500.
    if (++m_piecesDropped % PiecesPerLevel == 0) {
        ++m_level;
        startFallTimer();
        emit levelChanged(m_level);
    }
    // A drop of 12 rows earns 12 + 7 = 19 points; a piece that settles through stepDown() earns 7.
    m_score += dropHeight + PointsPerPiece;
    emit scoreChanged(m_score);

    if (const int lines = m_well.removeFullRows(); lines > 0)
        rewardLines(lines);
    else
        dealPiece();
}

void QkivKeyBoard::rewardLines(int lines)
{
    m_linesRemoved += lines;
    m_score += PointsPerLine * lines;
    emit linesRemovedChanged(m_linesRemoved);
    emit scoreChanged(m_score);
    m_waitingAfterLine = true;
    // This replaces the running fall timer; timerEvent() sees the flag, restores the fall interval
    // and deals.
    m_timer.start(WaitAfterLineMs, this);
}

void QkivKeyBoard::dealPiece()
{
    const QkivKeyPiece piece = m_nextPiece;
    m_nextPiece.setRandomShape();
    previewNextPiece();
    // The highest square enters in the top row. An upright line has minY -1, so its origin starts
    // in row 21 - 1 = 20 and its squares fill rows 21 to 18.
    if (!tryMove(piece, EntryColumn, TopRow + piece.minY())) {
        m_timer.stop();
        m_started = false;
    }
}

void QkivKeyBoard::startFallTimer()
{
    m_timer.start(BaseFallIntervalMs / (m_level + 1), this);
}

QSize QkivKeyBoard::sizeForSquares(int side) const
{
    return QSize(QkivKeyWell::Columns, QkivKeyWell::Rows) * side + QSize(2, 2) * frameWidth();
}

QSize QkivKeyBoard::squareSize() const
{
    // Whole pixels only: a width of 155 gives squares of 15 and leaves 5 unused; a very small
    // field gives 0.
    return {contentsRect().width() / QkivKeyWell::Columns, contentsRect().height() / QkivKeyWell::Rows};
}

void QkivKeyBoard::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (m_paused) {
        painter.drawText(contentsRect(), Qt::AlignCenter, tr("Pause"));
        return;
    }

    // A copy takes the falling piece, so the real well holds only settled squares.
    QkivKeyWell picture = m_well;
    if (m_piece.shape() != QkivKeyShape::None)
        picture.place(m_piece, m_position);

    const QSize square = squareSize();
    // Height left over stays above the field. Rows count upwards but pixels downwards, hence
    // TopRow - row below.
    const QPoint origin(contentsRect().left(), contentsRect().bottom() - QkivKeyWell::Rows * square.height());
    for (int row = TopRow; row >= 0; --row) {
        for (int column = 0; column < QkivKeyWell::Columns; ++column) {
            if (const QkivKeyShape shape = picture.at({column, row}); shape != QkivKeyShape::None)
                drawSquare(painter, origin + QPoint(column * square.width(), (TopRow - row) * square.height()), shape);
        }
    }
}

void QkivKeyBoard::drawSquare(QPainter& painter, QPoint topLeft, QkivKeyShape shape) const
{
    const QRect square(topLeft, squareSize());
    const QColor colour = QkivKeyPiece::colourOf(shape);
    painter.fillRect(square.adjusted(1, 1, -1, -1), colour);

    painter.setPen(colour.lighter(LitEdgePercent));
    painter.drawPolyline(QPolygon({square.bottomLeft(), square.topLeft(), square.topRight()}));
    painter.setPen(colour.darker(ShadedEdgePercent));
    painter.drawPolyline(
        QPolygon({square.bottomLeft() + QPoint(1, 0), square.bottomRight(), square.topRight() + QPoint(0, 1)}));
}

void QkivKeyBoard::previewNextPiece()
{
    const QSize square = squareSize();
    if (!m_nextPieceLabel || square.isEmpty())
        return;
    // Offsets can be negative, so this corner is moved to 0: a line with y from -1 to 2 gives a
    // picture 2 + 1 + 1 = 4 squares high.
    const QPoint corner(m_nextPiece.minX(), m_nextPiece.minY());
    QPixmap picture(square.width() * (m_nextPiece.maxX() - corner.x() + 1),
                    square.height() * (m_nextPiece.maxY() - corner.y() + 1));
    picture.fill(m_nextPieceLabel->palette().color(QPalette::Window));

    QPainter painter(&picture);
    for (const QPoint& offset : m_nextPiece.squares()) {
        const QPoint cell = offset - corner;
        drawSquare(painter, {cell.x() * square.width(), cell.y() * square.height()}, m_nextPiece.shape());
    }
    // The painter must let go of the picture before the label takes it.
    painter.end();
    m_nextPieceLabel->setPixmap(picture);
}
