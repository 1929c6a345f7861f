#pragma once

#include <QDialog>

#include <memory>

class Ui_QkivKeyWindowClass;

/// The falling-block puzzle with its displays and buttons.
class QkivKeyWindow : public QDialog
{
    Q_OBJECT

public:
    explicit QkivKeyWindow(QWidget* parent = nullptr);
    ~QkivKeyWindow() override;

private:
    std::unique_ptr<Ui_QkivKeyWindowClass> m_ui;
};
