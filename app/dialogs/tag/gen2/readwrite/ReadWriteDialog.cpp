#include "ReadWriteDialog.h"

#include "FormFonts.h"
#include "HexField.h"
#include "PlainMessageBox.h"
#include "QkivBytes.h"
#include "TagPasswordEdit.h"

#include <QPushButton>
#include <QSpinBox>

using namespace QkivGlobal;

ReadWriteDialog::ReadWriteDialog(QWidget* parent)
    : QDialog(parent)
{
}

void ReadWriteDialog::adopt(const Controls& controls)
{
    FormFonts::adapt(this);
    m_controls = controls;
    setInfoEdit(controls.info);
    connect(controls.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(controls.read, &QPushButton::clicked, this, &ReadWriteDialog::read);
    connect(controls.write, &QPushButton::clicked, this, &ReadWriteDialog::write);
    for (const QSpinBox* box : {controls.address, controls.count})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &ReadWriteDialog::paramsChanged);
}

void ReadWriteDialog::resetFields(const QString& tagId)
{
    clearInfo();
    m_controls.tagId->setText(tagId);
    m_controls.address->setValue(0);
    m_controls.count->setValue(1);
    m_controls.password->reset();
    m_controls.data->clear();
}

void ReadWriteDialog::discardData()
{
    HexField::setBytes(m_controls.data, {});
}

std::optional<QByteArray> ReadWriteDialog::passwordOrReport() const
{
    return m_controls.password->passwordOrReport(tr("The password is not valid!"));
}

void ReadWriteDialog::read()
{
    clearInfo();
    const auto password = passwordOrReport();
    if (!password)
        return;

    QByteArray data;
    const TMIResult result = readRange(m_controls.address->value(), m_controls.count->value(), *password, data);
    if (result != TMI_OK) {
        handleError(result, "Could not read data from the tag");
        discardData();
        return;
    }
    infoSetOK("-- Read data from tag - OK -- ");
    infoAppend("Read the data: " + bytesToString(data));
    m_controls.write->setEnabled(true);
    HexField::setBytes(m_controls.data, data);
    if (data.isEmpty())
        m_controls.data->setText(bytesToString(data));
}

void ReadWriteDialog::write()
{
    clearInfo();
    const auto password = passwordOrReport();
    if (!password)
        return;
    bool isHex = false;
    const QByteArray data = stringToBytes(m_controls.data->text(), &isHex);
    if (!isHex || !m_controls.data->hasAcceptableInput()) {
        PlainMessageBox::critical(this, tr("Error"), tr("The data is not valid!"));
        return;
    }

    const TMIResult result = writeRange(m_controls.address->value(), *password, data);
    if (result != TMI_OK) {
        handleError(result, "Could not write data from the tag");
        return;
    }
    infoSetOK("-- Wrote data from tag - OK -- ");
    infoAppend("Wrote the data: " + bytesToString(data));
}

void ReadWriteDialog::paramsChanged()
{
    m_controls.write->setEnabled(false);
}
