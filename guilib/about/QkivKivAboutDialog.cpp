/*
 * Shows an about dialog whose texts come from AboutTexts; the shorter constructor delegates to the
 * longer one with no credits.
 */
#include "QkivKivAboutDialog.h"

#include "AboutTexts.h"
#include "ui_QkivKivAboutDialog.h"

QkivKivAboutDialog::QkivKivAboutDialog(const QString& applicationName, const QString& version, QWidget* parent)
    : QkivKivAboutDialog(applicationName, version, QStringList(), parent)
{
}

QkivKivAboutDialog::QkivKivAboutDialog(const QString& applicationName, const QString& version,
                                       const QStringList& credits, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_QkivKivAboutDialogClass>())
{
    // Creates the labels, so it must run before any text is set.
    m_ui->setupUi(this);
    m_ui->applicationNameLabel->setText(applicationName);
    AboutTexts::fillForm(*m_ui, version, credits);
}

// Defined here because unique_ptr needs the complete form class to delete it.
QkivKivAboutDialog::~QkivKivAboutDialog() = default;
