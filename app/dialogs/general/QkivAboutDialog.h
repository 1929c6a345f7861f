#pragma once

#include <QDialog>

#include <memory>

class Ui_QkivAboutDialogClass;

/// The program's name, version, maker and credits.
class QkivAboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QkivAboutDialog(QWidget* parent = nullptr);
    ~QkivAboutDialog() override;

private:
    std::unique_ptr<Ui_QkivAboutDialogClass> m_ui;
};
