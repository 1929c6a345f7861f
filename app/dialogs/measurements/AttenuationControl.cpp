/*
 * Keeps a slider in step with a reader's attenuation and words the outcome for the status pane.
 * readCurrent() carries the reader's value to the slider, whose valueChanged signal rewrites the
 * label, and the status lines quote that label.
 */
#include "AttenuationControl.h"

#include "ConfigDialog.h"
#include "QkivReaderInterface.h"

#include <QLabel>
#include <QSlider>

using QkivGlobal::RES_OK;

ushort AttenuationControl::maximumOf(QkivReaderInterface& reader)
{
    ushort maximum = UsualMaximum;
    reader.getMaxAttenuation(maximum);
    return maximum;
}

AttenuationControl::AttenuationControl(QSlider* slider, QLabel* label, ConfigDialog& status)
    : m_slider(slider)
    , m_label(label)
    , m_status(status)
{
    // The label is the context object, so the connection ends with it. The lambda does not use
    // this object, which is no QObject and may go earlier.
    QObject::connect(slider, &QSlider::valueChanged, label,
                     [label](int steps) { label->setText(QString("%1 steps").arg(steps)); });
}

void AttenuationControl::load(QkivReaderInterface& reader)
{
    // A slider without a range would send 0, which is full power.
    if (ushort maximum = 0; reader.getMaxAttenuation(maximum) == RES_OK)
        m_slider->setMaximum(maximum);
    else if (m_slider->maximum() == 0)
        m_slider->setMaximum(UsualMaximum);
    // Comes after the range, because a slider clamps its value: with an old maximum of 19, a
    // reported 25 would show as 19.
    readCurrent(reader);
}

void AttenuationControl::refresh(QkivReaderInterface& reader)
{
    if (readCurrent(reader))
        m_status.infoSetOK(currentLine());
    else
        m_status.infoSetError("-- Could not read current attenuation --");
}

AttenuationControl::Outcome AttenuationControl::apply(QkivReaderInterface& reader)
{
    if (reader.setAttenuation(m_slider->value()) == RES_OK)
        return Set;
    // Worded before readCurrent(), which moves the slider and so replaces the refused steps in the
    // label.
    m_status.infoSetError("-- Could not set Attenuation to " + m_label->text() + " --");
    const bool known = readCurrent(reader);
    m_status.infoAppend(known ? currentLine() : "-- Could not get Attenuation --");
    return known ? KeptCurrent : Unknown;
}

bool AttenuationControl::readCurrent(QkivReaderInterface& reader)
{
    ushort steps = 0;
    if (reader.getCurrentAttenuation(steps) != RES_OK)
        return false;
    m_slider->setValue(steps);
    return true;
}

QString AttenuationControl::currentLine() const
{
    return "-- The current Attenuation is " + m_label->text() + " --";
}
