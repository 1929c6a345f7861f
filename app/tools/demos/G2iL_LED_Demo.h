#pragma once

#include "ToolDialog.h"

#include <QTimer>

#include <vector>

class QLabel;
class QTableWidgetItem;
class QkivNXPG2iLTag;
class Ui_G2iL_LED_DemoClass;

/// Shows and switches the LEDs on the digital outputs of G2iL tags. It runs no inventory, but reads
/// the configuration words of the chosen tags in turn.
class G2iL_LED_Demo : public ToolDialog
{
    Q_OBJECT

public:
    G2iL_LED_Demo(ModelData* modelData, QWidget* parent);
    ~G2iL_LED_Demo() override;

    bool execTool() override;

protected:
    ToolSpecificConfig* createPage() override;
    bool checkChoice(QkivReaderInterface& reader, const QStringList& tags) override;
    void takeChoice(QkivReaderInterface& reader, const QStringList& tags) override;
    void startWork() override;
    void stopWork() override;

private:
    /// A tag with its widgets, which belong to the table.
    struct Row
    {
        std::unique_ptr<QkivNXPG2iLTag> tag;
        QTableWidgetItem* epcItem;
        QLabel* led;
        QPushButton* button;

        void setRowEnabled(bool enabled) const;
        void setLedOn(bool on) const;
    };

    void clearTagTable();
    void appendTag(const QString& tagId);
    void pollNextTag();
    void readConfigWord(const Row& row);
    void invertTagLed(int row);

    std::unique_ptr<Ui_G2iL_LED_DemoClass> m_ui;
    std::vector<Row> m_rows;
    QByteArray m_password;
    bool m_keepAntennaPower = false;
    size_t m_currentRow = 0;
    QTimer m_pollTimer;
};
