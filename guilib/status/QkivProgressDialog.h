#pragma once

#include <QDialog>
#include <QTimer>

#include <memory>

class Ui_QkivProgressDialogClass;

namespace QkivGlobal {

enum ProgressBarMode {
    ProgressBarSteps, ///< counts up to a maximum
    ProgressBarBusy,  ///< runs back and forth
};

} // namespace QkivGlobal

/// The small modal window shown during a long operation. Its setters repaint at once, so that it
/// moves between reader calls that block the GUI thread.
class QkivProgressDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QkivProgressDialog(QkivGlobal::ProgressBarMode mode, QWidget* parent = nullptr);
    QkivProgressDialog(const QString& text, QkivGlobal::ProgressBarMode mode, QWidget* parent = nullptr);
    QkivProgressDialog(const QString& text, uint steps, QWidget* parent = nullptr);
    ~QkivProgressDialog() override;

    QString title() const { return windowTitle(); }
    void setTitle(const QString& title);

    QString text() const;
    void setText(const QString& text);

    int maxmimum() const;
    void setMaximum(int maximum);

    bool stopable() const { return m_stopable; }
    void setStopable(bool stopable);
    /// Whether the stop button was ever clicked.
    bool stopped() const { return m_stopped; }

    /// Whether a busy bar moves by itself, from the next time the dialog is shown.
    bool selfIncrement() const { return m_selfIncrement; }
    void setSelfIncrement(bool on) { m_selfIncrement = on; }

public slots:
    void resetPorgressBar();
    void increasePorgressBar();
    void progressChanged(int steps, int overall);
    /// Every showing starts the bar afresh.
    void setVisible(bool visible) override;

private slots:
    void stopButtonClicked();
    void doSelfIncrement();

private:
    std::unique_ptr<Ui_QkivProgressDialogClass> m_ui;
    QkivGlobal::ProgressBarMode m_mode;
    bool m_stopable = false;
    bool m_stopped = false;
    bool m_selfIncrement = false;
    QTimer m_timer;
};
