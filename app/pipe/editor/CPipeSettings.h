#pragma once

#include <QDialog>
#include <QMap>
#include <QPointer>

#include <memory>

class Pipe;
class PipeElement;
class QTreeWidgetItem;
class Ui_CPipeSettingsClass;

/// The editor of a reader's pipe: its elements in order, each with its properties. Every change is
/// written to the pipe at once, so there is nothing to cancel.
class CPipeSettings : public QDialog
{
    Q_OBJECT

public:
    explicit CPipeSettings(QWidget* parent = nullptr);
    ~CPipeSettings() override;

    using QDialog::exec;
    /// Without a pipe it returns 0 and shows nothing.
    int exec(Pipe* pipe);

public slots:
    void addElement();
    void removeElement();
    void elementUp();
    void elementDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct PropertyParameter
    {
        QString name;
        PipeElement* element = nullptr;

        QString shownValue() const;
    };

    void loadElements();
    QTreeWidgetItem* insertHeadEntry(const PipeElement* element, int index);
    void generatePropertyEntries(PipeElement* element, QTreeWidgetItem* head, int index);
    void reloadDisplayList();
    void changeSelectedElement(bool (Pipe::*change)(uint));
    int editorHeight() const;

    void itemClicked(QTreeWidgetItem* item, int column);
    QWidget* createEditor(const PropertyParameter& property);
    void showEditor(QWidget* editor, bool withHelp);
    void chooseFile(const PropertyParameter& property);
    void valueChanged(const QVariant& value);
    void endEditting();
    void markRow(QTreeWidgetItem* row);
    void showDescription();

    std::unique_ptr<Ui_CPipeSettingsClass> m_ui;
    QPointer<Pipe> m_pipe; // goes when its reader is attached anew
    QMap<QTreeWidgetItem*, PropertyParameter> m_rows;
    QTreeWidgetItem* m_editedRow = nullptr;
};
