#include "CGen2NxpSendToTransparentDialog.h"

#include "QkivPayload.h"
#include "ui_CGen2NxpSendToTransparentDialog.h"

using namespace QkivGlobal;

namespace {

enum DisplayCommand : uchar {
    WriteCharacter = 0xA1,
    ClearDisplay = 0xA2,
    StoreToEeprom = 0xA3,
    LoadFromEeprom = 0xA4,
    ClearEeprom = 0xA5,
};

// As in the input mask of the editors.
constexpr uchar LineLength = 16;
constexpr char Blank = '_';

constexpr int LetterSpacingPercent = 180;

} // namespace

CGen2NxpSendToTransparentDialog::CGen2NxpSendToTransparentDialog(QWidget* parent)
    : ChipDialog(parent)
    , m_ui(std::make_unique<Ui_CGen2NxpSendToTransparentDialogClass>())
{
    setUpForm(*m_ui);
    m_lines = {Line{1, m_ui->line1TextEdit}, Line{2, m_ui->line2TextEdit}};

    QFont font = m_ui->line1TextEdit->font();
    font.setLetterSpacing(QFont::PercentageSpacing, LetterSpacingPercent);
    for (Line& line : m_lines) {
        line.edit->setFont(font);
        // One place more makes room for the frame.
        line.edit->setMinimumWidth(QFontMetrics(font).horizontalAdvance(QString(LineLength + 1, 'W')));
        connect(line.edit, &QLineEdit::textChanged, this, [this, &line] { inputTextChanged(line); });
    }

    connect(m_ui->storeButton, &QPushButton::clicked, this, &CGen2NxpSendToTransparentDialog::storeData);
    connect(m_ui->loadButton, &QPushButton::clicked, this, &CGen2NxpSendToTransparentDialog::loadData);
    connect(m_ui->clearEepromButton, &QPushButton::clicked, this, &CGen2NxpSendToTransparentDialog::clearEeprom);
    connect(m_ui->clearDisplayButton, &QPushButton::clicked, this, [this] { clearDisplay("Could not clear Display"); });
}

CGen2NxpSendToTransparentDialog::~CGen2NxpSendToTransparentDialog() = default;

bool CGen2NxpSendToTransparentDialog::prepare()
{
    m_ui->line1TextEdit->setFocus(Qt::TabFocusReason);
    clearDisplay("Could not clear display");
    return true;
}

void CGen2NxpSendToTransparentDialog::inputTextChanged(Line& line)
{
    const QByteArray typed = line.edit->displayText().toLatin1();
    int cursor = line.edit->cursorPosition();
    TMIResult failure = TMI_OK;
    QString failedCharacter;

    for (uchar position = 0; position < LineLength; ++position) {
        const char code = typed.at(position);
        if (code == line.shown.at(position))
            continue;
        const QChar character = QLatin1Char(code);
        const TMIResult result =
            tag()->nxp_sendCmdToCtrler(WriteCharacter, QkivPayload::pack(line.number, position, uchar(code)));
        if (result == TMI_OK) {
            line.shown[int(position)] = code;
            infoSetOK(QString("-- Wrote the character %1 to the line %2 at pos %3 - OK -- ")
                          .arg(character, QString::number(line.number), QString::number(position)));
        } else {
            failure = result;
            failedCharacter = character;
            --cursor;
        }
    }
    if (failure != TMI_OK)
        handleError(failure, "Could not write the character " + failedCharacter + " to the tag");

    showLines();
    line.edit->setCursorPosition(qMax(cursor, 0));
}

void CGen2NxpSendToTransparentDialog::storeData()
{
    sendCommand(StoreToEeprom, "Stored current data to Eeprom", "Could not store data");
}

// The display cannot be read, so the lines stay blank.
void CGen2NxpSendToTransparentDialog::loadData()
{
    blankLines();
    sendCommand(LoadFromEeprom, "Loaded data from Eeprom", "Could not load data");
}

void CGen2NxpSendToTransparentDialog::clearEeprom()
{
    sendCommand(ClearEeprom, "Cleared data of Eeprom", "Could not clear Eeprom");
}

void CGen2NxpSendToTransparentDialog::clearDisplay(const QString& failure)
{
    blankLines();
    sendCommand(ClearDisplay, "Cleared Display", failure);
}

void CGen2NxpSendToTransparentDialog::sendCommand(uchar command, const QString& success, const QString& failure)
{
    if (const TMIResult result = tag()->nxp_sendCmdToCtrler(command, {}); result == TMI_OK)
        infoSetOK("-- " + success + " - OK -- ");
    else
        handleError(result, failure);
}

void CGen2NxpSendToTransparentDialog::blankLines()
{
    for (Line& line : m_lines)
        line.shown.fill(Blank, LineLength);
    showLines();
}

void CGen2NxpSendToTransparentDialog::showLines()
{
    for (const Line& line : m_lines) {
        const QSignalBlocker notTyped(line.edit);
        line.edit->setText(QString::fromLatin1(line.shown));
        line.edit->setCursorPosition(0);
    }
}
