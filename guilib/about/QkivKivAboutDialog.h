#pragma once

#include <QDialog>

#include <memory>

class Ui_QkivKivAboutDialogClass;

/// An about dialog for any program built on this library.
class QkivKivAboutDialog : public QDialog
{
    Q_OBJECT

public:
    QkivKivAboutDialog(const QString& applicationName, const QString& version, QWidget* parent = nullptr);
    /// The credits stand before those of the icons.
    QkivKivAboutDialog(const QString& applicationName, const QString& version, const QStringList& credits,
                       QWidget* parent = nullptr);
    ~QkivKivAboutDialog() override;

private:
    std::unique_ptr<Ui_QkivKivAboutDialogClass> m_ui;
};
