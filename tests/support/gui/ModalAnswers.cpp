/*
 * Watches the whole application for message, file and input dialogs being shown, and answers each
 * from a queue that the expect functions fill. The answer runs on a later pass of the event loop:
 * it records what the dialog shows, takes the head of the queue if the kind fits, and checks that
 * the dialog has closed. Whatever goes wrong is reported as a test failure and the dialog is
 * rejected, so that the test does not hang in it.
 */
#include "ModalAnswers.h"

#include "TestFailure.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

ModalAnswers::Shown describe(QDialog* dialog)
{
    ModalAnswers::Shown shown;
    shown.title = dialog->windowTitle();
    if (const auto* box = qobject_cast<QMessageBox*>(dialog)) {
        shown.text = box->text();
        shown.icon = box->icon();
        shown.textFormat = box->textFormat();
    } else if (const auto* files = qobject_cast<QFileDialog*>(dialog)) {
        shown.proposedFile = files->selectedFiles().value(0);
        shown.filters = files->nameFilters();
    } else if (const auto* input = qobject_cast<QInputDialog*>(dialog)) {
        shown.text = input->labelText();
    }
    return shown;
}

// The question about overwriting would be one more message box, which the test has not announced.
// QFileDialog makes accept() protected, so the call goes through QDialog; being virtual, it still
// reaches the file dialog's own version.
void confirm(QFileDialog* dialog)
{
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    static_cast<QDialog*>(dialog)->accept();
}

} // namespace

ModalAnswers::ModalAnswers()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    qApp->installEventFilter(this);
}

ModalAnswers::~ModalAnswers()
{
    // A test that has already failed may have stopped before the dialog was due.
    if (!allAnswered() && !QTest::currentTestFailed())
        failTest(QString("The expected %1 never came").arg(m_answers.head().kind->className()));
}

template <typename Dialog, typename Give>
void ModalAnswers::expect(Give give)
{
    // The cast holds because answer() checks the dialog against the kind before it calls give.
    m_answers.enqueue({&Dialog::staticMetaObject, [give](QDialog* dialog) { give(static_cast<Dialog*>(dialog)); }});
}

void ModalAnswers::expectBox(QMessageBox::StandardButton answer)
{
    expect<QMessageBox>([answer](QMessageBox* box) {
        // Without such a button the box stays open, which answer() then reports.
        if (QAbstractButton* button = box->button(answer))
            button->click();
    });
}

void ModalAnswers::expectBox(const QString& buttonText)
{
    expect<QMessageBox>([buttonText](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons()) {
            // Button texts may mark a shortcut key: "&Save" matches "Save".
            if (button->text().remove('&') == buttonText)
                button->click();
        }
    });
}

void ModalAnswers::expectFileDialog(const QString& path, const QString& filterStart)
{
    expect<QFileDialog>([path, filterStart](QFileDialog* dialog) {
        for (const QString& filter : dialog->nameFilters()) {
            // An empty filterStart matches the first filter.
            if (filter.startsWith(filterStart)) {
                dialog->selectNameFilter(filter);
                break;
            }
        }
        // Set after the filter, as choosing a filter can change the suffix of the name in a save
        // dialog.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        confirm(dialog);
    });
}

void ModalAnswers::expectFileDialogAndAccept()
{
    expect<QFileDialog>(confirm);
}

void ModalAnswers::expectFileDialogAndCancel()
{
    expect<QFileDialog>(std::mem_fn(&QDialog::reject));
}

void ModalAnswers::expectInput(const QVariant& value)
{
    expect<QInputDialog>([value](QInputDialog* dialog) {
        if (dialog->inputMode() == QInputDialog::IntInput)
            dialog->setIntValue(value.toInt());
        else if (dialog->inputMode() == QInputDialog::DoubleInput)
            dialog->setDoubleValue(value.toDouble());
        else
            dialog->setTextValue(value.toString());
        dialog->accept();
    });
}

void ModalAnswers::expectInputAndCancel()
{
    expect<QInputDialog>(std::mem_fn(&QDialog::reject));
}

QStringList ModalAnswers::texts() const
{
    QStringList texts;
    for (const Shown& shown : m_shown)
        texts.append(shown.text);
    return texts;
}

bool ModalAnswers::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored, and do not mean a new dialog.
    if (event->type() != QEvent::Show || event->spontaneous())
        return false;
    if (qobject_cast<QMessageBox*>(watched) || qobject_cast<QFileDialog*>(watched) ||
        qobject_cast<QInputDialog*>(watched)) {
        // The show event arrives before exec() has started its loop, so closing the dialog now
        // would come too early. The pointer turns null if the dialog is destroyed before the timer
        // fires.
        QTimer::singleShot(0, this, [this, dialog = QPointer(static_cast<QDialog*>(watched))] {
            if (dialog)
                answer(dialog);
        });
    }
    return false;
}

void ModalAnswers::answer(QDialog* dialog)
{
    m_shown.append(describe(dialog));
    const QString name = QString(R"(%1 "%2": "%3")").arg(dialog->metaObject()->className(), last().title, last().text);

    // An empty queue has no head, so that is checked first. The cast also accepts classes derived
    // from the announced kind.
    if (allAnswered() || !m_answers.head().kind->cast(dialog)) {
        failTest("Unexpected " + name);
    } else {
        // Leaves the queue before it runs, so that a dialog opened by this answer meets the next
        // one.
        m_answers.dequeue().give(dialog);
        if (!dialog->isVisible())
            return;
        failTest("The answer does not close " + name);
    }
    dialog->reject();
}
