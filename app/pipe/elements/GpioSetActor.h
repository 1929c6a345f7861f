#pragma once

#include "PipeElement.h"

class QTimer;
class QkivKivReader;

/// Keeps one of the reader's outputs set until no tag has passed for a time; with a time of 0, until the stop.
class GpioSetActor : public PipeElement
{
    Q_OBJECT
    Q_CLASSINFO("Version", "1.0.0")
    Q_PROPERTY(QString gpioPin READ gpioPin WRITE setGpioPin)
    Q_PROPERTY(uint timeout MEMBER m_timeoutMs)

public:
    Q_INVOKABLE explicit GpioSetActor(Pipe* pipe);
    ~GpioSetActor() override;

    QString gpioPin() const { return QString::number(m_pin); }
    void setGpioPin(const QString& text);

protected:
    bool stop() override;
    bool handleTagEvent(uint& count, TagEvent& tag) override;

private:
    void timerTimeout();
    void switchOutput(bool on);

    QkivKivReader* const m_reader; // null for a reader without GPIO commands
    uint m_pin = 0;
    uint m_timeoutMs = 500;
    QTimer* const m_timer;
    bool m_set = false;
};
