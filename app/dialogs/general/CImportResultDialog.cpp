#include "CImportResultDialog.h"

#include "ui_CImportResultDialog.h"

CImportResultDialog::CImportResultDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_CImportResultDialogClass>())
{
    m_ui->setupUi(this);
    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->detailsButton, &QPushButton::toggled, m_ui->textBrowser, &QWidget::setVisible);
}

CImportResultDialog::~CImportResultDialog() = default;

int CImportResultDialog::exec(const QString& status, const QString& details)
{
    m_ui->statusLabel->setText(status);
    m_ui->textBrowser->setPlainText(details);
    m_ui->detailsButton->setChecked(false);
    m_ui->textBrowser->hide();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    return exec();
}
