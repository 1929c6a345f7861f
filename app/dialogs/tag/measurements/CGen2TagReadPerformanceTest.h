#pragma once

#include "AttenuationControl.h"
#include "RedrawThrottle.h"
#include "TagMeasurementPage.h"

#include <QElapsedTimer>

#include <memory>
#include <optional>

class QkivKivVornReader;
class Ui_CGen2TagReadPerformanceTestClass;

/// Reads one area of the tag's memory again and again, by id or by handle, and times each read.
class CGen2TagReadPerformanceTest : public TagMeasurementPage
{
    Q_OBJECT

public:
    CGen2TagReadPerformanceTest(QTextEdit* infoEdit, QWidget* parent);
    ~CGen2TagReadPerformanceTest() override;

    bool init(QkivReaderInterface* reader, QkivTagInterface* tag) override;
    void deinit() override;

private:
    /// In the order of the combo box.
    enum Mode {
        IdBased,
        IdBasedPower,
        HandleBasedPower,
    };

    struct Test
    {
        Mode mode = IdBased;
        QkivGen2Tag::MEMORY_BANK bank = QkivGen2Tag::BANK_RESERVED;
        ushort wordAddress = 0;
        uchar byteCount = 0;
        QByteArray password;
        QByteArray handle;

        QElapsedTimer total;
        qint64 timeSumMs = 0;
        int goodReads = 0;
        int failedReads = 0;

        int reads() const { return goodReads + failedReads; }
    };

    void prepare() override;
    void measure() override;

    QkivKivVornReader* passiveReader() const;
    void clearValues();
    Test testFromInputs(const QByteArray& password) const;
    bool prepareHandle(Test& test);
    bool searchForHandle(QByteArray& handle);
    QkivGlobal::TMIResult readTag(const Test& test, QByteArray& data);
    void timeOneRead(Test& test);
    void addRow(int number, bool good, qint64 timeMs, const QString& data);
    void showStatistics(const Test& test);
    void exportResults();

    std::unique_ptr<Ui_CGen2TagReadPerformanceTestClass> m_ui;
    std::optional<AttenuationControl> m_attenuation;
    RedrawThrottle m_columnFitter;
};
