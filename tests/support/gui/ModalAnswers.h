#pragma once

#include <QMessageBox>
#include <QQueue>

#include <functional>

class QFileDialog;

/// Answers message boxes, file dialogs and input dialogs for as long as it lives, in the order in
/// which the test has announced them, and records what they showed. One that was not announced
/// fails the test and is dismissed; so does, in the end, an announced one that never came.
///
///     ModalAnswers modals;
///     modals.expectBox();
///     window.click("okButton");
///     QCOMPARE(modals.last().text, "Could not open file.");
class ModalAnswers : public QObject
{
    Q_OBJECT

public:
    struct Shown
    {
        QString title;
        QString text;                                 ///< of a box, or an input dialog's label
        QMessageBox::Icon icon = QMessageBox::NoIcon; ///< of a box
        Qt::TextFormat textFormat = Qt::AutoText;     ///< of a box
        QString proposedFile;                         ///< of a file dialog
        QStringList filters;                          ///< of a file dialog
    };

    ModalAnswers();
    ~ModalAnswers() override;

    void expectBox(QMessageBox::StandardButton answer = QMessageBox::Ok);
    /// For a box with buttons of its own.
    void expectBox(const QString& buttonText);

    /// Chooses the path, and the first filter that begins with filterStart.
    void expectFileDialog(const QString& path, const QString& filterStart = {});
    /// Confirms the name that the dialog proposes.
    void expectFileDialogAndAccept();
    void expectFileDialogAndCancel();

    /// A text, a list entry or a number.
    void expectInput(const QVariant& value);
    void expectInputAndCancel();

    const QList<Shown>& shown() const { return m_shown; }
    Shown last() const { return m_shown.value(m_shown.size() - 1); }
    /// The texts of all that was shown, in order.
    QStringList texts() const;
    /// Whether everything announced has come; for QTRY_VERIFY.
    bool allAnswered() const { return m_answers.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Answer
    {
        const QMetaObject* kind;
        std::function<void(QDialog*)> give;
    };

    template <typename Dialog, typename Give>
    void expect(Give give);
    void answer(QDialog* dialog);

    QQueue<Answer> m_answers;
    QList<Shown> m_shown;
};
