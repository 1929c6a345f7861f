/*
 * Lets the user choose among the model's Gen2 readers and hands the choice to the caller.
 * buildUpUi() makes a button per reader; where tags are offered, checking one calls
 * singleReaderSelected(), which replaces the tag buttons by those of that reader. Until Start, the
 * choice lives in the buttons alone. tryAccept() then copies it into m_readers and m_tags, and
 * closes the dialog unless the settings page refuses.
 */
#include "ToolConfig.h"

#include "FormFonts.h"
#include "ModelData.h"
#include "Reader.h"
#include "ToolSpecificConfig.h"
#include "ui_ToolConfig.h"

#include <QRadioButton>

#include <utility>

namespace {

constexpr char ReaderIdProperty[] = "ReaderId";
constexpr QSize SmallestSize(300, 100);

QAbstractButton* addChoice(QLayout* layout, const QString& text, bool oneOfMany)
{
    QAbstractButton* button = oneOfMany ? static_cast<QAbstractButton*>(new QRadioButton) : new QCheckBox;
    // Qt takes a single ampersand as the mark of a shortcut key, so A&B must be set as A&&B to be
    // shown as A&B.
    button->setText(QString(text).replace('&', "&&"));
    layout->addWidget(button);
    return button;
}

} // namespace

ToolConfig::ToolConfig(const QPixmap& icon, const QString& name, const QString& description, ConfigType type,
                       ModelData* modelData, QWidget* parent)
    : ToolConfig(icon, name, description, type, modelData, nullptr, parent)
{
}

ToolConfig::ToolConfig(const QPixmap& icon, const QString& name, const QString& description, ConfigType type,
                       ModelData* modelData, ToolSpecificConfig* page, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_ToolConfigClass>())
    , m_type(type)
    , m_modelData(modelData)
    , m_page(page)
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    m_ui->iconLabel->setPixmap(icon);
    m_ui->nameLabel->setText(name);
    m_ui->descriptionLabel->setText(description);
    connect(m_ui->startButton, &QPushButton::clicked, this, &ToolConfig::tryAccept);
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::reject);
    buildUpUi();
}

ToolConfig::~ToolConfig() = default;

QkivReaderInterface* ToolConfig::readerWithId(const QString& readerId) const
{
    Reader* reader = m_modelData->getReader(readerId);
    return reader ? reader->readerInterface() : nullptr;
}

void ToolConfig::buildUpUi()
{
    m_ui->readerSelectAllCheckBox->hide();
    m_ui->tagSelectAllCheckBox->hide();

    for (const QString& readerId : m_modelData->readerList()) {
        const QkivReaderInterface* reader = readerWithId(readerId);
        if (reader && reader->tagType() == QkivGlobal::TAG_GEN2)
            addReaderButton(readerId, reader->name());
    }
    const bool hasReaders = !m_readerButtons.isEmpty();
    // Needs the connections made in addReaderButton(): where tags are offered, this click also
    // fills the tag list.
    if (hasReaders)
        m_readerButtons.first()->click();
    else
        m_ui->readerEntryLayout->addWidget(new QLabel(tr("No Reader available")));
    m_ui->startButton->setEnabled(hasReaders);
    m_ui->tagGroupBox->setVisible(hasReaders && offersTags());

    m_ui->settingsGroupBox->setVisible(m_page != nullptr);
    if (m_page)
        m_ui->settingsLayout->addWidget(m_page->widget());
    // Runs from the event loop, once all widgets have been added and the current call has
    // returned.
    QTimer::singleShot(0, this, &ToolConfig::shrink);
}

void ToolConfig::addReaderButton(const QString& readerId, const QString& name)
{
    QAbstractButton* button = addChoice(m_ui->readerEntryLayout, name, m_type != MULTIPLE_READER);
    button->setObjectName(readerId);
    button->setProperty(ReaderIdProperty, readerId);
    m_readerButtons.append(button);
    if (!offersTags())
        return;
    connect(button, &QAbstractButton::toggled, this, [this, button, readerId](bool selected) {
        // Checking the lone radio button again emits toggled(true), so a click on the only reader
        // loads its tags anew.
        if (selected)
            singleReaderSelected(readerId);
        else if (m_readerButtons.size() == 1) // a lone radio button can be unchecked
            button->setChecked(true);
    });
}

void ToolConfig::singleReaderSelected(const QString& readerId)
{
    // m_tagButtons is empty before the first button is deleted, so it never holds a dangling
    // pointer.
    qDeleteAll(std::exchange(m_tagButtons, {}));
    // Must be unchecked before the setChecked(true) below: toggled() comes only with a change, and
    // a box left checked would leave the new buttons unchecked.
    m_ui->tagSelectAllCheckBox->setChecked(false);

    const bool oneTag = m_type == SINGLE_READER_WITH_TAG;
    QStringList tags = m_modelData->tagListOfReader(readerId);
    tags.sort();
    for (const QString& tagId : qAsConst(tags)) {
        QAbstractButton* button = addChoice(m_ui->tagEntryLayout, tagId, oneTag);
        button->setObjectName(tagId);
        connect(m_ui->tagSelectAllCheckBox, &QCheckBox::toggled, button, &QAbstractButton::setChecked);
        m_tagButtons.append(button);
    }

    m_ui->tagSelectAllCheckBox->setVisible(!oneTag && !tags.isEmpty());
    if (!tags.isEmpty())
        (oneTag ? m_tagButtons.first() : m_ui->tagSelectAllCheckBox)->setChecked(true);
    QTimer::singleShot(0, this, &ToolConfig::shrink);
}

void ToolConfig::tryAccept()
{
    m_readers.clear();
    for (const QAbstractButton* button : qAsConst(m_readerButtons)) {
        // Looked up again by id, as a reader may have gone since its button was made; it is then
        // left out, and m_readers can stay empty.
        QkivReaderInterface* reader = readerWithId(button->property(ReaderIdProperty).toString());
        if (reader && button->isChecked())
            m_readers.append(reader);
    }
    m_tags.clear();
    for (const QAbstractButton* button : qAsConst(m_tagButtons)) {
        if (button->isChecked())
            m_tags.append(button->text());
    }
    if (!m_page || m_page->checkInput())
        accept();
}

// Takes the width first, since wrapped text needs more height the narrower it is. A minimum hint
// of 420 gives a width of 420, one of 250 gives 300; the height asked for is never below 100.
void ToolConfig::shrink()
{
    // The smallest size of the layout does not allow for the wrapped description.
    const int width = qMax(SmallestSize.width(), minimumSizeHint().width());
    resize(width, qMax(SmallestSize.height(), heightForWidth(width)));
}
