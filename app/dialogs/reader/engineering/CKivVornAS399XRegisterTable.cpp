#include "CKivVornAS399XRegisterTable.h"

#include "AS399X_Defines.h"
#include "FormFonts.h"
#include "ui_CKivVornAS399XRegisterTable.h"

#include <QStandardItemModel>

namespace {

constexpr int ColumnCount = 2; // name and value

} // namespace

CKivVornAS399XRegisterTable::CKivVornAS399XRegisterTable(QTextEdit* infoEdit, QWidget* parent)
    : VornEngineeringPage(tr("AS399X Register"), infoEdit, parent)
    , m_ui(std::make_unique<Ui_CKivVornAS399XRegisterTableClass>())
    , m_model(new QStandardItemModel(0, ColumnCount, this))
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    m_ui->registerTableView->setModel(m_model);
    connectAction(m_ui->readRegisterButton, &CKivVornAS399XRegisterTable::readAS399xRegister);
}

CKivVornAS399XRegisterTable::~CKivVornAS399XRegisterTable() = default;

bool CKivVornAS399XRegisterTable::init(QkivReaderInterface* reader)
{
    if (!VornEngineeringPage::init(reader))
        return false;
    clearRegisterTable();
    return true;
}

void CKivVornAS399XRegisterTable::readAS399xRegister()
{
    QByteArray dump;
    if (reader()->as399xRegister(dump) == QkivGlobal::RES_OK) {
        infoSetOK("-- Read the register from the chip --");
        infoAppend("Read: " + dump.toHex());
    } else {
        infoSetError("-- Could not read register --");
    }
    showDump(dump);
}

void CKivVornAS399XRegisterTable::clearRegisterTable()
{
    m_model->setRowCount(0);
    m_ui->registerTableView->verticalHeader()->hide();
}

void CKivVornAS399XRegisterTable::showDump(const QByteArray& dump)
{
    clearRegisterTable();
    QStringList addresses;
    // No register starts at the dump's last byte.
    for (int address = 0, offset = 0; offset < dump.size() - 1; ++address) {
        QByteArray value = dump.mid(offset, AS399X_Defines::regSize(address));
        offset += value.size();
        std::reverse(value.begin(), value.end());
        addresses << QString("0x%1").arg(address, 2, 16, QChar('0'));
        m_model->appendRow({new QStandardItem(AS399X_Defines::regAddrToString(address)),
                            new QStandardItem(QString("0x" + value.toHex()))});
    }
    m_model->setVerticalHeaderLabels(addresses);
    m_ui->registerTableView->verticalHeader()->show();
}
