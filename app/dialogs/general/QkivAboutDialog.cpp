/*
 * Fills the generated form once, at construction, with the version string and a translated credit
 * for Qwt.
 */
#include "QkivAboutDialog.h"

#include "AboutTexts.h"
#include "Version.h"
#include "ui_QkivAboutDialog.h"

QkivAboutDialog::QkivAboutDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_QkivAboutDialogClass>())
{
    m_ui->setupUi(this);
    AboutTexts::fillForm(*m_ui, g_Vesmira_VersionString, {tr("Plots by the Qwt project, https://qwt.sourceforge.io")});
}

// Defined here because unique_ptr needs the complete form class to delete it.
QkivAboutDialog::~QkivAboutDialog() = default;
