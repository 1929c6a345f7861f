#pragma once

#include <QString>

class ConfigDialog;
class QLabel;
class QSlider;
class QkivReaderInterface;

/// A page's attenuation slider with the label that shows its steps.
class AttenuationControl
{
public:
    enum Outcome {
        Set,
        KeptCurrent, ///< refused; the slider now shows the reader's own value
        Unknown,     ///< refused, and the reader does not tell its own value
    };

    /// Stands in for the maximum of a reader that does not report one.
    static constexpr ushort UsualMaximum = 19;
    static ushort maximumOf(QkivReaderInterface& reader);

    AttenuationControl(QSlider* slider, QLabel* label, ConfigDialog& status);

    /// Takes the range and the value, each if the reader tells it.
    void load(QkivReaderInterface& reader);
    /// Takes the value and reports it.
    void refresh(QkivReaderInterface& reader);
    /// Sends the slider's value and reports a refusal.
    Outcome apply(QkivReaderInterface& reader);

private:
    bool readCurrent(QkivReaderInterface& reader);
    QString currentLine() const;

    QSlider* m_slider;
    QLabel* m_label;
    ConfigDialog& m_status;
};
