/*
 * Connects the form's buttons to the board and the board's signals to the number displays.
 */
#include "QkivKeyWindow.h"

#include "ui_QkivKeyWindow.h"

QkivKeyWindow::QkivKeyWindow(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_QkivKeyWindowClass>())
{
    // This creates the board and the other widgets, so everything below depends on it.
    m_ui->setupUi(this);
    QkivKeyBoard* board = m_ui->board;
    board->setNextPieceLabel(m_ui->nextPieceLabel);

    connect(m_ui->startButton, &QPushButton::clicked, board, &QkivKeyBoard::start);
    connect(m_ui->pauseButton, &QPushButton::clicked, board, &QkivKeyBoard::pause);
    connect(m_ui->quitButton, &QPushButton::clicked, this, &QDialog::accept);

    const auto display = qOverload<int>(&QLCDNumber::display);
    connect(board, &QkivKeyBoard::scoreChanged, m_ui->scoreDisplay, display);
    connect(board, &QkivKeyBoard::levelChanged, m_ui->levelDisplay, display);
    connect(board, &QkivKeyBoard::linesRemovedChanged, m_ui->linesDisplay, display);
}

// Defined here, where the form class is complete, as unique_ptr needs that to delete it.
QkivKeyWindow::~QkivKeyWindow() = default;
