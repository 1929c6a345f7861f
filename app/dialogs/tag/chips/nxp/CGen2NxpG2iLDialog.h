#pragma once

#include "ConfigWordDialog.h"

#include <vector>

class CGen2NxpSendToTransparentDialog;
class QLabel;
class Ui_CGen2NxpG2iLDialogClass;

/// The demo of the G2iL+: it shows the state of each feature of the configuration word and toggles it.
class CGen2NxpG2iLDialog : public ConfigWordDialog
{
    Q_OBJECT

public:
    explicit CGen2NxpG2iLDialog(QWidget* parent = nullptr);
    ~CGen2NxpG2iLDialog() override;

public slots:
    void showTransparentDemo();
    void invertReadProtect();

private:
    /// A row that shows one bit.
    struct Feature
    {
        ushort bit;
        QLabel* status;
        QString setText;
        QString clearText;
        bool goodWhenSet;
        QPushButton* button = nullptr; ///< none for a bit that only the chip changes
        const char* okPrefix = nullptr;
    };

    std::unique_ptr<QkivGen2Tag> copyTag(const QkivGen2Tag& tag) const override;
    void clearData() override;
    void handleWord(ushort word) override;

    std::vector<Feature> features() const;
    /// Inverts the bits of the mask, then reads what the chip has made of it.
    void toggle(ushort mask, const char* okPrefix);
    bool isSet(ushort bits) const { return (m_word & bits) == bits; }
    void showDevice();
    void showTransparentMode();
    void showReadProtect();
    /// 0 for "OFF".
    ushort chosenReadProtectBit() const;
    void updateReadProtectButton();

    std::unique_ptr<Ui_CGen2NxpG2iLDialogClass> m_ui;
    CGen2NxpSendToTransparentDialog* m_transparentDemo;
    ushort m_word = 0; // of the last good read
    bool m_transparentCapable = false;
};
