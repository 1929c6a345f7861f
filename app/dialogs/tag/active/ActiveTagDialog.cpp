#include "ActiveTagDialog.h"

#include "QkivCommands.h"
#include "QkivGenericTag.h"
#include "QkivReaderInterface.h"

using QkivGlobal::TMIResult;

namespace {

QByteArray noPassword()
{
    return QByteArray(Kiv::PasswordSize, 0);
}

} // namespace

ActiveTagDialog::ActiveTagDialog(QWidget* parent)
    : QDialog(parent)
{
}

ActiveTagDialog::~ActiveTagDialog() = default;

int ActiveTagDialog::execFor(QkivReaderInterface* reader, const QString& tagId)
{
    QkivTagManipulatorInterface* manipulator = reader ? reader->getTagManipulator() : nullptr;
    if (!manipulator)
        return Rejected;

    m_tag = std::make_unique<QkivGenericTag>(tagId, manipulator);
    clearInfo();
    prepare();
    const int result = QDialog::exec();
    m_tag.reset();
    return result;
}

TMIResult ActiveTagDialog::readFromTag(uchar bank, ushort address, uchar count, QByteArray& data)
{
    return m_tag ? m_tag->readFromTag(bank, address, noPassword(), count, data) : QkivGlobal::TMI_DEVICE_REMOVED;
}

TMIResult ActiveTagDialog::writeToTag(uchar bank, ushort address, const QByteArray& data)
{
    return m_tag ? m_tag->writeToTag(bank, address, noPassword(), data) : QkivGlobal::TMI_DEVICE_REMOVED;
}
