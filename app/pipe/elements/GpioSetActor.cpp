/*
 * Switches a reader output on when a tag passes and off again by timer, stop or destruction.
 * Events, timer and pin changes share m_set, and switchOutput is the one place that changes it and
 * sends the command.
 */
#include "GpioSetActor.h"

#include "Pipe.h"
#include "QkivKivReader.h"

#include <QTimer>

namespace {

constexpr uint PinCount = 32;

quint32 maskOf(uint pin)
{
    // Pin 3 gives 8. Shifting a 32-bit value by 32 or more is undefined, so such pins give an
    // empty mask.
    return pin < PinCount ? 1U << pin : 0;
}

QStringList outputPins(QkivKivReader* reader)
{
    quint32 pins = 0;
    quint32 outputs = 0;
    quint32 inputs = 0;
    if (reader)
        reader->getGPIOCaps(pins, outputs, inputs);
    QStringList numbers;
    for (uint pin = 0; pin < PinCount; ++pin) {
        if (outputs & maskOf(pin))
            numbers << QString::number(pin);
    }
    return numbers;
}

} // namespace

GpioSetActor::GpioSetActor(Pipe* pipe)
    : PipeElement(pipe, "GpioSetActor")
    , m_reader(qobject_cast<QkivKivReader*>(pipe->reader()))
    , m_timer(new QTimer(this))
{
    registerPropertyEditInformation("gpioPin", EditList, outputPins(m_reader));
    registerRange("timeout", 0);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &GpioSetActor::timerTimeout);
}

GpioSetActor::~GpioSetActor()
{
    if (m_set)
        switchOutput(false);
}

void GpioSetActor::setGpioPin(const QString& text)
{
    const uint pin = text.toUInt();
    // The old pin must be cleared before m_pin changes, because switchOutput builds its mask from
    // m_pin.
    if (m_set && pin != m_pin)
        switchOutput(false);
    m_pin = pin;
}

bool GpioSetActor::stop()
{
    switchOutput(false);
    return true;
}

bool GpioSetActor::handleTagEvent(uint& count, TagEvent& tag)
{
    traceEvent(count, tag, [this] { return QString(" Set GPIO Pin #%1 for %2msecs").arg(m_pin).arg(m_timeoutMs); });
    // Each tag restarts the timer: with a timeout of 500, tags at 0 and 300 ms keep the output set
    // until 800 ms.
    if (m_timeoutMs != 0)
        m_timer->start(static_cast<int>(m_timeoutMs));
    if (!m_set)
        switchOutput(true);
    return true;
}

void GpioSetActor::timerTimeout()
{
    if (!m_set)
        return;
    trc(1, "... timeout -> clearGPIO");
    switchOutput(false);
}

void GpioSetActor::switchOutput(bool on)
{
    m_set = on;
    if (m_reader && on)
        m_reader->setGPIO(maskOf(m_pin));
    else if (m_reader)
        m_reader->clearGPIO(maskOf(m_pin));
}
