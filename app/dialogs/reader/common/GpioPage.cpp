/*
 * Builds a group of controls for each I/O pin and keeps them in step with the reader. A full read
 * fetches the capability masks, then the directions, then the levels, and spreads each mask over
 * the pins by their bits. A click goes the other way: the direction buttons are gathered into one
 * mask, or a single pin's bit is set or cleared, and the outcome goes to the status pane. Both
 * ways share m_gpioReloading, which keeps the slots from writing while the program itself moves
 * the buttons.
 */
#include "GpioPage.h"

#include "StatusAction.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QScopedValueRollback>

using QkivGlobal::RES_OK;

namespace {

constexpr int PinsPerRow = 8;
constexpr int PinSpacing = 2;
constexpr char PinsNotReadLine[] = "-- Could not get GPIO direction --";

QString maskText(quint32 mask)
{
    // Two digits are the least, not the limit: 5 gives 0x05 and 256 gives 0x100.
    return QString::asprintf("0x%02x", mask);
}

QFrame* createLine(QFrame::Shape shape)
{
    auto* line = new QFrame;
    line->setFrameStyle(shape | QFrame::Sunken);
    return line;
}

} // namespace

void GpioPage::setUp(QTextEdit* infoEdit, const Options& options)
{
    m_status.setEdit(infoEdit);
    // Has to be stored before the pins are built, because createPin() looks at setsDirection.
    m_options = options;

    // The highest pin comes first, as in a written mask. Lines take the odd columns.
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(PinSpacing);
    // With 10 pins, place 0 is GPIO 9 in row 0, column 0; place 1 is GPIO 8 in column 2 with a
    // line in column 1; place 8 is GPIO 1 and starts row 1.
    for (int place = 0; place < options.pinCount; ++place) {
        const int row = place / PinsPerRow;
        const int column = 2 * (place % PinsPerRow);
        m_pins.push_back(createPin(options.pinCount - 1 - place));
        grid->addWidget(m_pins.back().box, row, column);
        if (column > 0)
            grid->addWidget(createLine(QFrame::VLine), row, column - 1);
    }
    // rowCount() is the index just past the last row, so an empty row takes the spare height and
    // the pins stay at the top.
    grid->setRowStretch(grid->rowCount(), 1);
}

bool GpioPage::readGPIOInfos()
{
    quint32 existing = 0;
    quint32 outputs = 0;
    quint32 inputs = 0;
    if (!m_reader || m_reader->getGPIOCaps(existing, outputs, inputs) != RES_OK)
        return failRead(m_options.capsNotReadLine);

    for (const Pin& pin : m_pins) {
        pin.box->setEnabled(existing & pin.mask);
        pin.inputButton->setEnabled(inputs & pin.mask);
        pin.outputButton->setEnabled(outputs & pin.mask);
    }
    // The reloads use m_reader without testing it, so a caller has to do that first. Each has
    // already reported its own failure.
    if (!reloadGPIODirection() || !reloadGPIOValues())
        return false;
    m_status.append(m_options.readLine);
    return true;
}

GpioPage::Pin GpioPage::createPin(int number)
{
    // The pin number is the bit index, so GPIO 3 has the mask 0x08. It must stay below 32, the
    // width of the mask.
    const Pin pin{1U << number, new QGroupBox(QString("GPIO %1").arg(number)), new QRadioButton("I"),
                  new QRadioButton("O"), new QCheckBox("L")};
    const QString name = QString("gpio%1").arg(number);
    pin.box->setObjectName(name + "Box");
    pin.inputButton->setObjectName(name + "InputButton");
    pin.outputButton->setObjectName(name + "OutputButton");
    pin.levelBox->setObjectName(name + "LevelBox");
    pin.box->setFlat(true);
    pin.box->setAlignment(Qt::AlignHCenter);
    // Checked before the signals are connected, so that building a pin writes nothing.
    pin.outputButton->setChecked(true);

    auto* layout = new QVBoxLayout(pin.box);
    layout->setContentsMargins(PinSpacing, PinSpacing, PinSpacing, PinSpacing);
    layout->addWidget(createLine(QFrame::HLine));
    // The layout makes the box the parent of both buttons, and radio buttons exclude each other
    // only within one parent. That keeps the pins independent.
    layout->addWidget(pin.inputButton);
    layout->addWidget(pin.outputButton);
    layout->addWidget(createLine(QFrame::HLine));
    layout->addWidget(pin.levelBox);

    if (m_options.setsDirection) {
        connect(pin.inputButton, &QRadioButton::toggled, this, &GpioPage::setGPIODirection);
        connect(pin.outputButton, &QRadioButton::toggled, this, &GpioPage::setGPIODirection);
    }
    // The pin is captured by value, since this local is gone by the time the box is clicked.
    connect(pin.levelBox, &QCheckBox::toggled, this, [this, pin](bool high) { setGPIOLevel(pin, high); });
    return pin;
}

bool GpioPage::reloadGPIODirection()
{
    quint32 direction = 0;
    if (m_reader->getGPIODirection(direction) != RES_OK)
        return failRead(PinsNotReadLine);

    // setChecked() emits toggled, which would otherwise send a half-updated direction mask to the
    // reader from within the loop.
    const QScopedValueRollback reloading(m_gpioReloading, true);
    for (const Pin& pin : m_pins) {
        const bool isOutput = direction & pin.mask;
        (isOutput ? pin.outputButton : pin.inputButton)->setChecked(true);
        // The level of an input is shown but cannot be set.
        pin.levelBox->setEnabled(isOutput);
    }
    return true;
}

bool GpioPage::reloadGPIOValues()
{
    quint32 levels = 0;
    if (m_reader->getGPIO(levels) != RES_OK)
        return failRead(PinsNotReadLine);

    const QScopedValueRollback reloading(m_gpioReloading, true);
    for (const Pin& pin : m_pins)
        pin.levelBox->setChecked(levels & pin.mask);
    return true;
}

// Returns false in each case, so that a caller can report, disable the page and leave in one
// statement.
bool GpioPage::failRead(const QString& line)
{
    m_status.setError(line);
    setEnabled(false);
    return false;
}

void GpioPage::setGPIODirection(bool buttonChecked)
{
    // A click toggles both buttons of the pin. Writing for both would follow a refused direction
    // with the old one, and report that as a success.
    if (m_gpioReloading || !buttonChecked || !m_reader)
        return;

    // The reader takes the direction of all pins at once. If GPIO 0 and 2 are outputs (0x05) and
    // the user makes GPIO 1 one too, 0x07 is sent.
    quint32 direction = 0;
    for (const Pin& pin : m_pins)
        direction |= pin.outputButton->isChecked() ? pin.mask : 0;

    const StatusAction action(m_status.pane());
    m_status.clear();
    if (m_reader->setGPIODirection(direction) == RES_OK)
        m_status.setOK("-- Set GPIO direction " + maskText(direction) + " --");
    else
        m_status.setError("-- Could not set GPIO direction " + maskText(direction) + " --");

    // Read back after a refusal as well as after a success, so that the buttons show what the
    // reader really has and the level boxes are enabled to match.
    if (reloadGPIODirection())
        reloadGPIOValues();
}

void GpioPage::setGPIOLevel(const Pin& pin, bool high)
{
    if (m_gpioReloading || !m_reader)
        return;

    m_status.clear();
    const QString ending = maskText(pin.mask) + " --";
    if ((high ? m_reader->setGPIO(pin.mask) : m_reader->clearGPIO(pin.mask)) == RES_OK) {
        m_status.setOK((high ? "-- Set GPIO mask " : "-- Cleared GPIO mask ") + ending);
        return;
    }
    m_status.setError((high ? "-- Could not set GPIO mask " : "-- Could not clear GPIO mask ") + ending);
    // The refused click is undone on screen. Without the guard, setChecked() would come back into
    // this method and write the opposite level.
    const QScopedValueRollback reloading(m_gpioReloading, true);
    pin.levelBox->setChecked(!high);
}
