/*
 * Shows the chosen reader's attenuation and sends the slider's value to it.
 */
#include "PowerTool.h"

#include <QLabel>
#include <QLineEdit>

void PowerTool::takeChoice(QkivReaderInterface& reader, const QStringList&)
{
    m_readerIdEdit->setText(reader.name());
    // The guard must take the attenuation before applyAttenuation() can change it.
    savedSettings().saveAttenuation();
    m_attenuation->load(reader);
    infoSetOK("-- Loaded all data --");
}

bool PowerTool::applyAttenuation()
{
    if (m_attenuation->apply(*reader()) != AttenuationControl::Set)
        return false;
    infoSetOK("-- Attenuation set to " + m_attenuationLabel->text() + " --");
    return true;
}
