#pragma once

#include <QFileInfo>
#include <QMap>
#include <QObject>

/// The one place through which the program asks for sounds. It offers none and plays nothing, so
/// asking never blocks or fails.
class SoundManager : public QObject
{
    Q_OBJECT

public:
    static SoundManager* d;

    static void initInstance(QObject* parent = nullptr);
    ~SoundManager() override;

    /// The names of the sounds, in index order.
    QStringList playlist() const { return m_sounds.keys(); }

    /// How many sounds may play at the same time.
    uint parallelCount() const { return m_parallelCount; }
    void setParallelCount(uint count) { m_parallelCount = count; }

public slots:
    void playSound(int index);
    /// Fits Resource::addFileRequest and takes no file.
    void addFileRequest(const QFileInfo& file, bool& yesToAll, bool& result, QString& errMsg);

private:
    explicit SoundManager(QObject* parent);

    QMap<QString, QFileInfo> m_sounds;
    uint m_parallelCount = 1;
};

/// Silent, like the manager.
void system_beep();
