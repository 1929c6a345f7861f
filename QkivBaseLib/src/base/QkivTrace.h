#pragma once

#include <QObject>
#include <QRecursiveMutex>

#include <array>
#include <memory>

class QkivRingFile;

/// The process-wide sink of trace lines. Each output has a level of its own and takes the lines at
/// or below it; tracing is on while any output has a level of 0 or more. Usable from any thread.
class QkivTrace : public QObject
{
    Q_OBJECT

public:
    enum Output : uint {
        StandardOutput = 1,
        RingFileOutput = 2,
        SignalOutput = 4,
        HtmlSignalOutput = 8,
        AllOutputs = StandardOutput | RingFileOutput | SignalOutput | HtmlSignalOutput,
    };
    static constexpr int Off = -1;

    static QkivTrace* getInstance();
    static void setTrcLevel(int level, uint outputMask);
    /// Whether any output takes lines of this level. Cheap enough for every tag read.
    static bool isOn(int level = 0);

    /// Gives RingFileOutput its files; false when they cannot be written.
    bool setRingFile(std::unique_ptr<QkivRingFile> file);

    void write(int level, const QString& moduleName, const QString& text);
    /// A line at level 0 that also goes to standard error and to errorSignal.
    void writeError(const QString& moduleName, const QString& text);

signals:
    // All three are emitted in the thread that traces, with the sink's mutex held.
    void traceSignal(const QString& line);
    void traceHtmlSignal(const QString& html);
    void errorSignal(const QString& line);

private:
    QkivTrace();
    ~QkivTrace() override;

    bool takes(Output output, int level) const;
    void writeLine(int level, const QString& line);

    QRecursiveMutex m_mutex;                         // a directly connected slot may trace
    std::array<int, 4> m_levels{Off, Off, Off, Off}; // by the output's bit number
    std::unique_ptr<QkivRingFile> m_ringFile;
};
