/*
 * Lets the user pick a lock action and a memory space, and sends both with the password to the
 * tag. Each change of either box runs loadDescription(), which looks up the matching text and then
 * has the dialog shrink to fit it. The indexes of the two boxes serve directly as enum values, so
 * the entries in the form must keep the order of LOCK_MODE and LOCK_MEMORY_SPACE.
 */
#include "CGen2LockDialog.h"

#include "QkivGen2Tag.h"
#include "ui_CGen2LockDialog.h"

#include <QTimer>

namespace {

constexpr int DialogWidth = 380;

// The effect of one lock mode, worded once for each kind of memory space.
struct Description
{
    const char* ofBank;
    const char* ofPassword;
};

/// By QkivGen2Tag::LOCK_MODE.
constexpr Description Descriptions[] = {
    {"Associated memory bank is writeable from either the open or secured states.",
     "Associated password location is readable and writeable from either the open or secured states."},
    {"Associated memory bank is writeable from the secured state but not from the open state.",
     "Associated password location is readable and writeable from the secured state but not from the open state."},
    {"Associated memory bank is permanently writeable from either the open or secured states and may never be locked.",
     "Associated password location is permanently readable and writeable from either the open or secured states "
     "and may never be locked."},
    {"Associated memory bank is not writeable from any state.",
     "Associated password location is not readable or writeable from any state."},
};

} // namespace

CGen2LockDialog::CGen2LockDialog(QWidget* parent)
    : Gen2OperationDialog(parent)
    , m_ui(std::make_unique<Ui_CGen2LockDialogClass>())
{
    setUpForm(*m_ui);
    // The slot takes no argument and reads both boxes itself, so one slot serves them both.
    for (const QComboBox* box : {m_ui->lockActionBox, m_ui->lockMemoryBox})
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, &CGen2LockDialog::loadDescription);
}

CGen2LockDialog::~CGen2LockDialog() = default;

bool CGen2LockDialog::prepare()
{
    clearInfo();
    m_ui->passwordLineEdit->reset();
    m_ui->lockActionBox->setCurrentIndex(QkivGen2Tag::MODE_UNLOCK);
    m_ui->lockMemoryBox->setCurrentIndex(QkivGen2Tag::SPACE_EPC);
    // The boxes signal only a changed index. If both already stood at these defaults, the
    // description would not be loaded without this call.
    loadDescription();
    return true;
}

void CGen2LockDialog::loadDescription()
{
    // The index must stay within the four rows of the table; a new mode in the box needs a row
    // here too.
    const Description& description = Descriptions[m_ui->lockActionBox->currentIndex()];
    // Relies on the password spaces coming before the banks in LOCK_MEMORY_SPACE, with the access
    // password as the last of them.
    const bool isPassword = m_ui->lockMemoryBox->currentIndex() <= QkivGen2Tag::SPACE_ACCESS_PASSWORD;
    m_ui->descriptionLabel->setText(isPassword ? description.ofPassword : description.ofBank);
    // Waits for the event loop, so that the layout can take in the new text before its height is
    // asked for.
    QTimer::singleShot(0, this, &CGen2LockDialog::shrink);
}

void CGen2LockDialog::shrink()
{
    // The width is fixed, so only the height follows the length of the text.
    resize(DialogWidth, layout()->minimumHeightForWidth(DialogWidth));
}

void CGen2LockDialog::operate()
{
    const auto password = m_ui->passwordLineEdit->passwordOrReport(tr("The password is not a valid!"));
    if (!password)
        return;

    const auto mode = static_cast<QkivGen2Tag::LOCK_MODE>(m_ui->lockActionBox->currentIndex());
    const auto space = static_cast<QkivGen2Tag::LOCK_MEMORY_SPACE>(m_ui->lockMemoryBox->currentIndex());
    const QString outcome = mode == QkivGen2Tag::MODE_UNLOCK ? "Unlocked" : "Locked";
    const QString text = outcome + " tag " + tag()->tagId();
    conclude(tag()->lockTag(mode, space, *password), "Could not lock tag", {"-- " + text + " - OK -- ", outcome, text});
}
