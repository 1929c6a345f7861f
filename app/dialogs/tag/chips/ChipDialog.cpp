#include "ChipDialog.h"

#include "FormFonts.h"
#include "QkivReaderInterface.h"

#include <QLineEdit>
#include <QPushButton>

ChipDialog::ChipDialog(QWidget* parent)
    : QDialog(parent)
{
}

void ChipDialog::adopt(QLineEdit* tagIdEdit, QTextEdit* infoEdit, QPushButton* okButton)
{
    FormFonts::adapt(this);
    m_tagIdEdit = tagIdEdit;
    setInfoEdit(infoEdit);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

int ChipDialog::exec(QkivGen2Tag* tag)
{
    const std::unique_ptr<QkivGen2Tag> ownTag = copyTag(*tag);
    m_tag = ownTag.get();
    m_tagIdEdit->setText(tag->tagId());
    clearInfo();
    // In a large font the form's size clips texts.
    resize(size().expandedTo(sizeHint()));
    return prepare() ? QDialog::exec() : Rejected;
}

QkivGlobal::TMIResult ChipDialog::getTagHandle(QByteArray& handle) const
{
    QkivGen2ManipulatorInterface* manipulator = m_tag->tagManipulatorInterface();
    return manipulator ? manipulator->getTagHandle(m_tag->tagId(), handle) : QkivGlobal::TMI_DEVICE_REMOVED;
}

void ChipDialog::switchField(bool on) const
{
    if (QkivReaderInterface* reader = m_tag->readerInterface())
        reader->setAntennaPower(on);
}
