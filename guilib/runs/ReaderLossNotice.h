#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

class QWidget;

/// Tells the user what ended because a reader was lost: the windows that closed and a scan that
/// stopped. There is one message for each loss, however many things end with it and however often
/// the loss is noticed. The main window makes the one instance; without it nothing is told.
class ReaderLossNotice : public QObject
{
    Q_OBJECT

public:
    explicit ReaderLossNotice(QWidget* window);
    ~ReaderLossNotice() override;

    /// What ended, such as a window's title. Told once the event loop runs again, together with
    /// everything else that ends until then.
    static void ended(const QString& readerId, const QString& readerName, const QString& what);

public slots:
    /// The reader is there again, so that its next loss is a new one.
    void readerAttached(const QString& readerId);

private:
    struct Loss
    {
        QString readerName;
        QStringList ended;
    };

    void add(const QString& readerId, const QString& readerName, const QString& what);
    void tell();

    static ReaderLossNotice* s_instance;

    QPointer<QWidget> m_window;
    QMap<QString, Loss> m_pending; // by reader id
    QSet<QString> m_told;          // reader ids
    bool m_scheduled = false;
};
