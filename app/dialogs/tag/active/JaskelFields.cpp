#include "JaskelFields.h"

#include "ui_CJaskelTagDialog.h"

QList<QSpinBox*> JaskelFields::intervalBoxes(const Form& ui)
{
    return {ui.teskIntervallNormalSpinBox_1, ui.teskIntervallNormalSpinBox_2, ui.teskIntervallNormalSpinBox_3,
            ui.gpsIntervallNormalSpinBox_1,  ui.gpsIntervallNormalSpinBox_2,  ui.gpsIntervallNormalSpinBox_3,
            ui.gprsIntervallNormalSpinBox_1, ui.gprsIntervallNormalSpinBox_2, ui.gprsIntervallNormalSpinBox_3};
}

void JaskelFields::exchange(FieldExchange fields, const Form& ui, Jaskel::Intervals& record)
{
    const QList<QSpinBox*> boxes = intervalBoxes(ui);
    for (int i = 0; i < boxes.size(); ++i)
        fields.number(boxes[i], record.seconds.at(i));
}

void JaskelFields::exchange(FieldExchange fields, const Form& ui, Jaskel::CallParameters& record)
{
    using Call = Jaskel::CallParameters;
    fields.number(ui.volume1SpinBox, record.volume1);
    fields.number(ui.volume2SpinBox, record.volume2);
    fields.number(ui.volume3SpinBox, record.volume3);
    fields.used(ui.setAudioProfCheckBox, record.audioProfileUsed);
    fields.choice(ui.audioProfComboBox, record.audioProfile);

    fields.bits({{ui.setEchoCheckBox, Call::EchoUsed},
                 {ui.echo_ecLCheckBox, Call::EcL},
                 {ui.echo_ecmu0CheckBox, Call::EcMu0},
                 {ui.echo_ecmu1CheckBox, Call::EcMu1},
                 {ui.echo_ecmu2CheckBox, Call::EcMu2},
                 {ui.echo_ecmu3CheckBox, Call::EcMu3},
                 {ui.echo_ecfeCheckBox, Call::EcFe},
                 {ui.echo_esulCheckBox, Call::EsUplink},
                 {ui.echo_esdlCheckBox, Call::EsDownlink}},
                record.echoFlags);
    fields.choice(ui.echo_aesComboBox, record.aec);
    fields.choice(ui.echo_nrComboBox, record.nr);
    fields.number(ui.echo_eclSpinBox, record.ecL);
    fields.number(ui.echo_ecmu0SpinBox, record.ecMu0);
    fields.number(ui.echo_ecmu1SpinBox, record.ecMu1);
    fields.number(ui.echo_ecmu2SpinBox, record.ecMu2);
    fields.number(ui.echo_ecmu3SpinBox, record.ecMu3);
    fields.number(ui.echo_ecfeSpinBox, record.ecFe);
    fields.number(ui.echo_esulSpinBox, record.esUplink);
    fields.number(ui.echo_esdlSpinBox, record.esDownlink);

    fields.used(ui.setVgrCheckBox, record.vgrUsed);
    fields.choice(ui.vgrComboBox, record.vgrStep, Call::FirstGainStep);
    fields.used(ui.setVgtCheckBox, record.vgtUsed);
    fields.choice(ui.vgtComboBox, record.vgtStep, Call::FirstGainStep);
    fields.used(ui.setWDGRCheckBox, record.wdgrUsed);
    fields.number(ui.wdgrSpinBox, record.wdgr);
    fields.used(ui.setWDGTCheckBox, record.wdgtUsed);
    fields.number(ui.wdgtSpinBox, record.wdgt);
}

void JaskelFields::exchange(FieldExchange fields, const Form& ui, Jaskel::Tone& record)
{
    fields.number(ui.toneIAmFineFrequencySpinBox, record.frequencyHz);
    fields.number(ui.toneIAmFineTimeSpinBox, record.duration);
    fields.number(ui.toneIAmFineTimeoutSpinBox, record.timeoutMs);
}

void JaskelFields::exchange(FieldExchange fields, const Form& ui, Jaskel::Accelerometer& record)
{
    fields.choice(ui.accmeterModeComboBox, record.mode);
    fields.number(ui.accmeterThresholdSpinBox, record.threshold);
}

void JaskelFields::reset(QWidget* control)
{
    if (auto* spinBox = qobject_cast<QSpinBox*>(control)) {
        spinBox->setValue(0);
    } else if (auto* comboBox = qobject_cast<QComboBox*>(control)) {
        comboBox->setCurrentIndex(0);
    } else if (auto* checkBox = qobject_cast<QCheckBox*>(control)) {
        checkBox->setChecked(false);
    } else if (auto* lineEdit = qobject_cast<QLineEdit*>(control)) {
        lineEdit->clear();
    } else if (auto* textEdit = qobject_cast<QTextEdit*>(control)) {
        textEdit->clear();
    } else if (auto* plainTextEdit = qobject_cast<QPlainTextEdit*>(control)) {
        plainTextEdit->clear();
    } else if (qobject_cast<QGroupBox*>(control)) {
        for (QWidget* child : control->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            reset(child);
    }
}
