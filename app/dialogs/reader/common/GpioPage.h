#pragma once

#include "QkivKivReader.h"
#include "StatusLines.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QCheckBox;
class QGroupBox;
class QRadioButton;

/// The tab that shows a reader's I/O pins. The user's clicks go to the reader at once; showing what
/// was read never writes. A failed read disables the page. Forms promote their tab page to it.
class GpioPage : public QWidget
{
    Q_OBJECT

public:
    /// What differs between the reader families.
    struct Options
    {
        int pinCount;
        bool setsDirection; ///< otherwise the direction buttons only show it
        QString readLine;
        QString capsNotReadLine;
    };

    using QWidget::QWidget;

    /// Builds the pins. Call it once.
    void setUp(QTextEdit* infoEdit, const Options& options);
    void setReader(QkivKivReader* reader) { m_reader = reader; }

    bool readGPIOInfos();

private:
    struct Pin
    {
        quint32 mask;
        QGroupBox* box;
        QRadioButton* inputButton;
        QRadioButton* outputButton;
        QCheckBox* levelBox;
    };

    Pin createPin(int number);
    bool reloadGPIODirection();
    bool reloadGPIOValues();
    bool failRead(const QString& line);
    void setGPIODirection(bool buttonChecked);
    void setGPIOLevel(const Pin& pin, bool high);

    Options m_options{};
    StatusLines m_status;
    QPointer<QkivKivReader> m_reader;
    std::vector<Pin> m_pins;
    bool m_gpioReloading = false; // the program, not the user, is changing the buttons
};
