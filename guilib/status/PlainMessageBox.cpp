#include "PlainMessageBox.h"

#include <QPointer>

namespace PlainMessageBox {
namespace {

Button show(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text, Buttons buttons,
            Button defaultButton)
{
    // On the heap, because the parent may be deleted while the box is open.
    const QPointer<QMessageBox> box = new QMessageBox(icon, title, text, buttons, parent);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(defaultButton);
    box->exec();
    if (!box)
        return QMessageBox::NoButton;
    const Button answer = box->standardButton(box->clickedButton());
    delete box;
    return answer;
}

} // namespace

Button information(QWidget* parent, const QString& title, const QString& text, Buttons buttons, Button defaultButton)
{
    return show(QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

Button warning(QWidget* parent, const QString& title, const QString& text, Buttons buttons, Button defaultButton)
{
    return show(QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

Button critical(QWidget* parent, const QString& title, const QString& text, Buttons buttons, Button defaultButton)
{
    return show(QMessageBox::Critical, parent, title, text, buttons, defaultButton);
}

Button question(QWidget* parent, const QString& title, const QString& text, Buttons buttons, Button defaultButton)
{
    return show(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

} // namespace PlainMessageBox
