#pragma once

#include <QTextBrowser>

/// A text browser that can serve as a terminal: while it captures, every key press goes to its
/// owner, Tab and Escape included.
class InputCaptureTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    using QTextBrowser::QTextBrowser;

    void activateCapturing(bool on) { m_capturing = on; }

signals:
    /// The event is valid only during the emission.
    void keyPressed(QKeyEvent* ev);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool m_capturing = false;
};
