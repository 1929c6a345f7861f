/*
 * Ties widgets to the switches they depend on, gives them their starting state and checks the
 * entries before a run. setupUi makes the connections, and init then sets values through them, so
 * that enabled states and field lengths follow by themselves. What is done to all lock rows alike
 * goes through lockRows. A run may start only when inputError returns an empty text.
 */
#include "InitializerForm.h"

#include "HexField.h"
#include "PlainMessageBox.h"
#include "QkivBytes.h"
#include "QkivGen2Tag.h"
#include "SoundManager.h"

using namespace QkivGlobal;

namespace {

constexpr int UsualEpcWords = 6;
constexpr int UsualPauseMs = 500;

// Applies the state once by hand, since toggled is emitted only on a change and would leave the
// widgets wrong until the first click.
void enableWith(QAbstractButton* button, const QList<QWidget*>& widgets)
{
    for (QWidget* widget : widgets) {
        widget->setEnabled(button->isChecked());
        QObject::connect(button, &QAbstractButton::toggled, widget, &QWidget::setEnabled);
    }
}

// The slider counts words, the field and the label bytes. An entry keeps its leading bytes: AA BB
// CC DD becomes AA BB CC DD 00 00 at six bytes and AA BB at two.
void resizeWith(QSlider* slider, QLineEdit* field, QLabel* lengthLabel)
{
    QObject::connect(slider, &QSlider::valueChanged, field, [field, lengthLabel](int words) {
        const int size = words * QkivGen2Tag::WordSize;
        // Has to be read before the byte count changes, while the entry is still judged by its old
        // length. An unacceptable entry counts as empty and ends up as zeros.
        const QByteArray bytes = field->hasAcceptableInput() ? stringToBytes(field->text()) : QByteArray();
        lengthLabel->setText(QString("%1 Bytes").arg(size));
        HexField::setByteCount(field, size);
        field->setText(bytesToString(bytes.leftJustified(size, '\0', true)));
    });
}

} // namespace

void InitializerForm::setupUi(QDialog* dialog)
{
    Ui_TagInitializerClass::setupUi(dialog);
    enableWith(pauseBetweenTagsButton, {pauseSpinBox});
    enableWith(inputTagUseCertainRadioButton, {inputTagLengthDescLabel, inputTagLengthSlider, inputTagLengthLabel,
                                               inputTagDescLabel, inputTagLineEdit});
    enableWith(nxpG2iLsetEasCheckBox, {nxpG2iLsetEasValueSpinBox, nxpG2iLsetEasStatusLabel});
    enableWith(passwordSetAccessCheckBox, {passwordAccessLineEdit, passwordAccessStatusLabel});
    enableWith(passwordSetKillCheckBox, {passwordKillLineEdit, passwordKillStatusLabel});
    for (const LockRow& row : lockRows()) {
        enableWith(row.enabled, {row.mode, row.state});
        QObject::connect(row.enabled, &QCheckBox::toggled, dialog, [this](bool on) { lockToggled(on); });
    }
    resizeWith(inputTagLengthSlider, inputTagLineEdit, inputTagLengthLabel);
    resizeWith(newEpcLengthSlider, newEpcLineEdit, newEpcLengthLabel);
}

void InitializerForm::init()
{
    setLabel(overallStatusLabel, {}, Qt::white);
    resetStateLabels();
    for (QCheckBox* box :
         {enableLogCheckBox, nxpG2iLsetEasCheckBox, passwordSetAccessCheckBox, passwordSetKillCheckBox})
        box->setChecked(false);
    // Unticking a row emits toggled(false), which lockToggled ignores, so no message appears
    // although the access password box was unticked just before.
    for (const LockRow& row : lockRows()) {
        row.enabled->setChecked(false);
        row.mode->setCurrentIndex(QkivGen2Tag::MODE_UNLOCK);
    }
    stopOnErrorCheckBox->setChecked(true);
    pauseSpinBox->setValue(UsualPauseMs);
    inputTagUseAnyRadioButton->setChecked(true);
    newEpcGroupBox->setChecked(true);
    newEpcIncrementCheckBox->setChecked(true);

    const QString zeroEpc = bytesToString(QByteArray(UsualEpcWords * QkivGen2Tag::WordSize, '\0'));
    // The slider goes before the text: a moved slider resizes the field and rewrites its text,
    // while one already at this value emits nothing and leaves the old entry. Setting the text
    // afterwards covers both cases.
    inputTagLengthSlider->setValue(UsualEpcWords);
    inputTagLineEdit->setText(zeroEpc);
    newEpcLengthSlider->setValue(UsualEpcWords);
    newEpcLineEdit->setText(zeroEpc);
    nxpG2iLsetEasValueSpinBox->setValue(0);
    passwordAccessLineEdit->reset();
    passwordKillLineEdit->reset();

    tabWidget->setCurrentWidget(settingsTab);
    soundBox->setChecked(true);
    // Without this, a second init of the same form would list the sounds twice.
    soundComboBox->clear();
    soundComboBox->addItems(SoundManager::d->playlist());
}

void InitializerForm::resetStateLabels()
{
    for (QLabel* label : {inputTagStatusLabel, newEpcStatusLabel, nxpG2iLsetEasStatusLabel, passwordAccessStatusLabel,
                          passwordKillStatusLabel})
        setLabel(label, {}, Qt::white);
    for (const LockRow& row : lockRows())
        setLabel(row.state, {}, Qt::white);
}

// Reports the first problem only. EPCs and passwords must be well formed even if their option is
// off; just the ban on a zero access password depends on its box. A zero kill password passes.
QString InitializerForm::inputError() const
{
    if (!inputTagLineEdit->hasAcceptableInput())
        return "The entered input EPC is not a valid!";
    if (!newEpcLineEdit->hasAcceptableInput())
        return "The entered new EPC is not a valid!";
    if (!passwordAccessLineEdit->password())
        return "The entered access password is not a valid!";
    if (passwordSetAccessCheckBox->isChecked() && passwordAccessLineEdit->password() == QkivGen2Tag::noPassword())
        return "The access password must not be 0!";
    if (!passwordKillLineEdit->password())
        return "The entered kill password is not a valid!";
    return {};
}

std::array<InitializerForm::LockRow, 5> InitializerForm::lockRows() const
{
    return {{
        {lockKillPasswordCheckBox, lockKillPasswordComboBox, lockKillPasswordStatusLabel, "Kill Password"},
        {lockAccessPasswordCheckBox, lockAccessPasswordComboBox, lockAccessPasswordStatusLabel, "Access Password"},
        {lockEpcCheckBox, lockEpcComboBox, lockEpcStatusLabel, "EPC"},
        {lockTidCheckBox, lockTidComboBox, lockTidStatusLabel, "TID"},
        {lockUserCheckBox, lockUserComboBox, lockUserStatusLabel, "User"},
    }};
}

void InitializerForm::setLabel(QLabel* label, const QString& text, const QColor& colour)
{
    QPalette palette = label->palette();
    // White stays white when lightened, which gives the look of a label without a state.
    palette.setColor(QPalette::Window, colour.lighter());
    label->setPalette(palette);
    label->setText(text);
}

void InitializerForm::lockToggled(bool on)
{
    if (!on || passwordSetAccessCheckBox->isChecked())
        return;
    PlainMessageBox::information(
        tabWidget->window(), "Lock",
        "Note: If you want tto lock a memory space, the access password must be set and must not be 00-00-00-00.");
    // Ticking the box also enables the password field, and from then on inputError refuses a zero
    // access password.
    passwordSetAccessCheckBox->setChecked(true);
}
