#pragma once

#include <QWidget>

/// A page of an engineering dialog. While it works, the dialog locks its other tabs.
class TabWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TabWidget(const QString& name, QWidget* parent = nullptr);

    /// The tab's title.
    const QString& name() const { return m_name; }

    bool isWorking() const { return m_working; }
    void setWorking();
    void setIdle();

    /// Resets what the page displays.
    virtual void clearView() {}

signals:
    void working();
    void idle();

private:
    QString m_name;
    bool m_working = false;
};
