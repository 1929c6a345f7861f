/*
 * Connects the shared read/write fields to a QkivGenericTag, which exists only while exec() runs.
 * The base class asks for data through readRange() and writeRange(), which add the bank from the
 * spin box and pass the other values on unchanged.
 */
#include "CGenericReadWriteDialog.h"

#include "QkivGenericTag.h"
#include "QkivReaderInterface.h"
#include "ui_CGenericReadWriteDialog.h"

using QkivGlobal::TMIResult;

CGenericReadWriteDialog::CGenericReadWriteDialog(QWidget* parent)
    : ReadWriteDialog(parent)
    , m_ui(std::make_unique<Ui_CGenericReadWriteDialogClass>())
{
    setUpForm(*m_ui);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->memBankBox, qOverload<int>(&QSpinBox::valueChanged), this, &ReadWriteDialog::paramsChanged);
}

CGenericReadWriteDialog::~CGenericReadWriteDialog() = default;

int CGenericReadWriteDialog::exec(QkivReaderInterface* reader, const QString& tagId, uint)
{
    QkivTagManipulatorInterface* manipulator = reader ? reader->getTagManipulator() : nullptr;
    // A queued job may ask for the dialog while it is open for another tag.
    if (!manipulator || m_tag)
        return Rejected;

    // Must exist before the fields are reset, as they show its id, and m_tag being set also marks
    // the dialog as open.
    m_tag = std::make_unique<QkivGenericTag>(tagId, manipulator);
    m_ui->memBankBox->setValue(0);
    resetFields(m_tag->tagId());
    const int result = QDialog::exec();
    // Frees the tag and clears the mark; otherwise each later call would be rejected.
    m_tag.reset();
    return result;
}

TMIResult CGenericReadWriteDialog::readRange(ushort address, int count, const QByteArray& password, QByteArray& data)
{
    infoSetProcessing("-- Reading --");
    // The count goes through unscaled, whereas Gen2ReadWriteDialog turns words into bytes.
    return m_tag->readFromTag(m_ui->memBankBox->value(), address, password, count, data);
}

TMIResult CGenericReadWriteDialog::writeRange(ushort address, const QByteArray& password, const QByteArray& data)
{
    infoSetProcessing("-- Writing --");
    return m_tag->writeToTag(m_ui->memBankBox->value(), address, password, data);
}
