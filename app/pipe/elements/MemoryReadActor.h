#pragma once

#include "PipeElement.h"

/// Reads a stretch of each passing tag's memory and adds it to the event. The event passes either way.
class MemoryReadActor : public PipeElement
{
    Q_OBJECT
    Q_CLASSINFO("Version", "1.0.0")
    Q_PROPERTY(QString memBank READ memBank WRITE setMemBank)
    Q_PROPERTY(uint memAddr MEMBER m_wordAddress)
    Q_PROPERTY(uint memSize MEMBER m_byteCount)
    Q_PROPERTY(QString memPasswd READ memPasswd WRITE setMemPasswd)

public:
    Q_INVOKABLE explicit MemoryReadActor(Pipe* pipe);

    QString memBank() const;
    void setMemBank(const QString& name);
    QString memPasswd() const;
    void setMemPasswd(const QString& text);

    bool isTagPassword(const QString& name) const override;
    void evaluate(TagEvent& tag) override;

protected:
    bool handleTagEvent(uint& count, TagEvent& tag) override;

private:
    QMap<uint, QString> banks() const;
    void addMemory(TagEvent& tag, const QByteArray& data) const;

    uint m_bank = 0;
    uint m_wordAddress = 0;
    uint m_byteCount = 0;
    QByteArray m_password;
};
