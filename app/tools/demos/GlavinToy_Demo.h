#pragma once

#include "ToolDialog.h"

#include <QElapsedTimer>
#include <QTimer>

#include <array>

class ToyPlot;
class Ui_GlavinToy_DemoClass;

/// Follows a toy chain saw through the I²C-to-UART bridge reader: whether its motor and chain run,
/// and the usage counters in its tag.
class GlavinToy_Demo : public ToolDialog
{
    Q_OBJECT

public:
    GlavinToy_Demo(ModelData* modelData, QWidget* parent);
    ~GlavinToy_Demo() override;

    bool execTool() override;

protected:
    bool checkChoice(QkivReaderInterface& reader, const QStringList& tags) override;
    void takeChoice(QkivReaderInterface& reader, const QStringList& tags) override;
    void startWork() override;
    void stopWork() override;

private:
    /// A picture's row is the shaking of the body, and its column the position of the chain.
    static constexpr int PictureRows = 3;
    static constexpr int PictureColumns = 3;

    void dataReceived(const QByteArray& data);
    void setLiveDataActive(bool active);
    void showAction();
    void readUsageData();
    void clearUsageData();

    std::unique_ptr<Ui_GlavinToy_DemoClass> m_ui;
    ToyPlot* m_plot;
    std::array<std::array<QPixmap, PictureColumns>, PictureRows> m_pictures;
    int m_pictureRow = 0;
    int m_pictureColumn = 0;
    QString m_tagId;
    bool m_motorOn = false;
    bool m_chainOn = false;
    QElapsedTimer m_timeBase;
    QTimer m_animationTimer;
    QTimer m_plotTimer;
    QTimer m_dataTimer;
};
