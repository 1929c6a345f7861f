#pragma once

#include "QkivTraceModule.h"
#include "RedrawThrottle.h"

#include <QMap>
#include <QPointer>
#include <QStandardItemModel>
#include <QWidget>

#include <memory>

class Application;
class QkivKivVornReader;
class QwtPlot;
class QwtPlotHistogram;
class Ui_CKivVornDebugWindowClass;

/// Shows the frequency and field of every passive reader, and whether two of them disturb each
/// other. The readers send their notifications only while the window is visible.
class CKivVornDebugWindow : public QWidget, private QkivTraceModule
{
    Q_OBJECT

public:
    explicit CKivVornDebugWindow(Application* application, QWidget* parent = nullptr);
    ~CKivVornDebugWindow() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    /// What a reader last reported.
    struct ReaderData
    {
        quint32 frequencyKHz = 0;
        qint16 lastRssi = 0;
        bool antennaPower = false;
    };

    struct Row
    {
        QString readerId;
        QPointer<QkivKivVornReader> reader;
        std::unique_ptr<QwtPlotHistogram> histogram;
        bool outdated = false;
    };

    void readerChanged();
    void loadReader();
    void addRow(QkivKivVornReader* reader);
    void unloadReader();
    void notification(int row, uchar id, const QVariant& value);

    void redraw();
    void updateReaderFrequEntry(int row);
    void checkForCollision();
    QString describe(const QString& readerId) const;

    std::unique_ptr<Ui_CKivVornDebugWindowClass> m_ui;
    Application* m_application;
    QwtPlot* m_plot;
    QStandardItemModel m_model;
    std::vector<Row> m_rows;
    QMap<QString, ReaderData> m_readerData; // of attached readers only; outlasts the rows
    RedrawThrottle m_throttle{[this] { redraw(); }};
};
