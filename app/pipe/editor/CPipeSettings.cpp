/*
 * Shows a pipe as a two-column tree, with a top-level row for each element and child rows for its
 * properties, and writes edits straight into the elements. m_rows maps a property row to its
 * element and name; m_editedRow is the row being edited, or null. A click runs itemClicked, which
 * ends the previous edit and opens an editor, whose changes valueChanged validates and stores;
 * endEditting then reads the value back. Changes to the element list go to the pipe first and then
 * rebuild the whole tree through loadElements, so row pointers must not be kept across them.
 */
#include "CPipeSettings.h"

#include "FormFonts.h"
#include "Pipe.h"
#include "PipeElement.h"
#include "PipeElementFactory.h"
#include "PlainMessageBox.h"
#include "QkivButtonIcons.h"
#include "QkivGuiGlobal.h"
#include "TagPasswordEdit.h"
#include "ui_CPipeSettings.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QItemDelegate>
#include <QKeyEvent>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace {

enum Column {
    NameColumn,
    ValueColumn,
    ColumnCount,
};

constexpr int HeadHeight = 22;
constexpr int HeadPointSize = 10;
constexpr int NamePointSize = 8;
constexpr int MinimumEditorHeight = 15;
constexpr int EditorFrameHeight = 6;
constexpr int MinimumDisplayListWidth = 120;

class _CPipeSettings_ItemDelegate : public QItemDelegate // NOLINT(bugprone-reserved-identifier)
{
public:
    using QItemDelegate::QItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QItemDelegate::paint(painter, option, index);
        if (!index.isValid())
            return;
        // The frame comes after the base class has painted, as the cell's background would
        // otherwise cover it.
        painter->setPen(Qt::SolidLine);
        painter->drawRect(option.rect);
    }
};

QIcon buttonIcon(const QString& name)
{
    return QIcon(QkivGlobal::getButtonIconResourcePath(name));
}

QBrush headBackground()
{
    QLinearGradient gradient(0, 0, 0, 60);
    gradient.setColorAt(0, QColor(12, 8, 92));
    gradient.setColorAt(1, Qt::white);
    return gradient;
}

void setNameFont(QTreeWidgetItem* item, int pointSize, bool bold)
{
    QFont font = item->font(NameColumn);
    font.setPointSize(pointSize);
    font.setBold(bold);
    item->setFont(NameColumn, font);
}

/// Why a file of that path could not be written, without touching it; empty when it could. A
/// missing folder is made when the file is opened.
QString whyNotWritable(const QString& path)
{
    const QFileInfo file(path);
    // An existing path must be a plain file, so a folder of that name is reported as well.
    if (file.exists())
        return file.isFile() && file.isWritable() ? QString() : CPipeSettings::tr("%1 cannot be written.").arg(path);
    QFileInfo folder(file.absolutePath());
    // Climbs to the nearest ancestor that exists. For /data/logs/run/tags.txt with only /data
    // present, it goes from /data/logs/run over /data/logs to /data, and that folder decides the
    // answer. The isRoot test ends the loop where even the root does not exist.
    while (!folder.exists() && !folder.isRoot())
        folder.setFile(folder.absolutePath());
    // The ancestor found may be a file, under which no folder can be made, hence isDir as well as
    // isWritable.
    if (folder.isDir() && folder.isWritable())
        return {};
    return CPipeSettings::tr("%1 cannot be written: %2 is not a folder that may be written.")
        .arg(path, folder.filePath());
}

} // namespace

QString CPipeSettings::PropertyParameter::shownValue() const
{
    // The tree takes its text from here, so a tag password shows there only as the fixed
    // placeholder.
    return element->isTagPassword(name) ? TagPasswordEdit::Concealed : element->property(name).toString();
}

CPipeSettings::CPipeSettings(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_CPipeSettingsClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    m_ui->treeWidget->setItemDelegate(new _CPipeSettings_ItemDelegate(this));
    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->addButton, &QPushButton::clicked, this, &CPipeSettings::addElement);
    connect(m_ui->removeButton, &QPushButton::clicked, this, &CPipeSettings::removeElement);
    connect(m_ui->upButton, &QPushButton::clicked, this, &CPipeSettings::elementUp);
    connect(m_ui->downButton, &QPushButton::clicked, this, &CPipeSettings::elementDown);
    connect(m_ui->treeWidget, &QTreeWidget::itemClicked, this, &CPipeSettings::itemClicked);
}

CPipeSettings::~CPipeSettings() = default;

int CPipeSettings::exec(Pipe* pipe)
{
    if (!pipe)
        return Rejected;
    m_pipe = pipe;
    // When the pipe is destroyed during the dialog, the QPointer is already null as this signal
    // arrives. loadElements therefore empties the tree and drops the element pointers in m_rows
    // before reject ends the event loop.
    const auto loss = connect(pipe, &QObject::destroyed, this, [this] {
        loadElements();
        reject();
    });
    loadElements();

    const int result = QDialog::exec();

    disconnect(loss);
    // The display index is stored however the dialog was closed, but only if the pipe still
    // exists. It must be read before loadElements below, which clears the combo box.
    if (m_pipe)
        m_pipe->setDisplayIndex(m_ui->displayComboBox->currentIndex());
    // Clearing the pipe before the reload leaves an empty tree, so the hidden dialog holds no
    // pointers to elements between two calls.
    m_pipe.clear();
    loadElements();
    return result;
}

void CPipeSettings::addElement()
{
    bool confirmed = false;
    const QString name = QInputDialog::getItem(this, "Add Element", "Elements",
                                               PipeElementFactory::d->availableElements(), 0, false, &confirmed);
    // The input dialog runs its own event loop, in which the pipe can be destroyed, so m_pipe is
    // tested again here.
    if (!confirmed || !m_pipe)
        return;
    if (PipeElement* element = PipeElementFactory::d->createInstanceForPipe(name, m_pipe)) {
        m_pipe->appendPipeElement(element);
        loadElements();
    }
}

void CPipeSettings::removeElement()
{
    changeSelectedElement(&Pipe::removePipeElement);
}

void CPipeSettings::elementUp()
{
    changeSelectedElement(&Pipe::movePipeElementUp);
}

void CPipeSettings::elementDown()
{
    changeSelectedElement(&Pipe::movePipeElementDown);
}

// Return ends an edit, and neither it nor Escape closes the dialog.
void CPipeSettings::keyPressEvent(QKeyEvent* event)
{
    if (m_editedRow && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        endEditting();
    else
        QWidget::keyPressEvent(event); // NOLINT(bugprone-parent-virtual-call)
}

void CPipeSettings::loadElements()
{
    // The keys of m_rows and m_editedRow point to items that treeWidget->clear() deletes, so both
    // are reset first. A late signal from an editor then finds no edited row and is ignored by
    // valueChanged.
    m_rows.clear();
    m_editedRow = nullptr;
    m_ui->treeWidget->clear();
    m_ui->treeWidget->setColumnCount(ColumnCount);

    const QList<PipeElement*> elements = m_pipe ? m_pipe->elements() : QList<PipeElement*>();
    // Top-level rows are made in pipe order, one for each element. changeSelectedElement relies on
    // this when it passes a row's position to the pipe as the element's index.
    for (int index = 0; index < elements.size(); ++index) {
        QTreeWidgetItem* head = insertHeadEntry(elements[index], index);
        generatePropertyEntries(elements[index], head, index);
        head->setExpanded(true);
    }
    m_ui->treeWidget->resizeColumnToContents(NameColumn);
    // The name column gets the width of its content, but at least a third of the dialog: with a
    // width of 900 and content of 210 it becomes 300.
    m_ui->treeWidget->setColumnWidth(NameColumn, std::max(width() / 3, m_ui->treeWidget->columnWidth(NameColumn)));
    reloadDisplayList();
}

QTreeWidgetItem* CPipeSettings::insertHeadEntry(const PipeElement* element, int index)
{
    auto* head = new QTreeWidgetItem(m_ui->treeWidget, {QString("[%1] - ").arg(index) + element->type()});
    head->setFirstColumnSpanned(true);
    setNameFont(head, HeadPointSize, true);
    head->setBackground(NameColumn, headBackground());
    head->setForeground(NameColumn, QBrush(Qt::white));
    head->setSizeHint(NameColumn, {0, HeadHeight});
    return head;
}

void CPipeSettings::generatePropertyEntries(PipeElement* element, QTreeWidgetItem* head, int index)
{
    for (const QString& name : element->propertyNames()) {
        // The type already stands in the head row, so it gets no row of its own.
        if (name == "type")
            continue;
        const PropertyParameter property{name, element};
        // childCount is read before the new row joins the head, so it is that row's own index: 0
        // for the first property, 1 for the next.
        const QBrush background = QkivGlobal::getAlternatingRowColors(index, head->childCount());
        auto* row = new QTreeWidgetItem(head, {name, property.shownValue()});
        setNameFont(row, NamePointSize, false);
        row->setSizeHint(ValueColumn, {0, editorHeight()});
        row->setBackground(NameColumn, background);
        row->setBackground(ValueColumn, background);
        m_rows.insert(row, property);
        markRow(row);
    }
}

void CPipeSettings::reloadDisplayList()
{
    m_ui->displayComboBox->clear();
    // The entries copy the head rows in order, so an index in the combo box is also an element's
    // index, as displayIndex and setDisplayIndex use it.
    for (int index = 0; index < m_ui->treeWidget->topLevelItemCount(); ++index)
        m_ui->displayComboBox->addItem(m_ui->treeWidget->topLevelItem(index)->text(NameColumn), index);
    m_ui->displayComboBox->setMinimumWidth(
        std::max(MinimumDisplayListWidth, m_ui->displayComboBox->sizeHint().width()));
    if (m_pipe)
        m_ui->displayComboBox->setCurrentIndex(m_pipe->displayIndex());
}

void CPipeSettings::changeSelectedElement(bool (Pipe::*change)(uint))
{
    const QList<QTreeWidgetItem*> selection = m_ui->treeWidget->selectedItems();
    // An empty tree has no selection, so this test also covers the time after the pipe has gone,
    // when m_pipe is null.
    if (selection.size() != 1)
        return;
    // A selected property row stands for its element, so the buttons work from any row of the
    // group.
    QTreeWidgetItem* head = selection.first()->parent() ? selection.first()->parent() : selection.first();
    (m_pipe->*change)(m_ui->treeWidget->indexOfTopLevelItem(head));
    loadElements();
}

int CPipeSettings::editorHeight() const
{
    // The editor follows the font but keeps a minimum: a font height of 14 gives 14 + 6 = 20,
    // while 8 would give 14 and is raised to 15. Property rows use the same height, so opening an
    // editor does not make the row grow.
    return std::max(MinimumEditorHeight, fontMetrics().height() + EditorFrameHeight);
}

void CPipeSettings::itemClicked(QTreeWidgetItem* item, int column)
{
    // The previous edit ends on any click on an item, even one in the name column that opens
    // nothing new.
    endEditting();
    if (column != ValueColumn || !m_rows.contains(item))
        return;
    const PropertyParameter property = m_rows.value(item);
    if (property.element->propertyEditType(property.name) == EditSaveFile) {
        // Set before the dialog opens, because valueChanged stores a value only for the row in
        // m_editedRow.
        m_editedRow = item;
        chooseFile(property);
    } else if (QWidget* editor = createEditor(property)) {
        // Set only once an editor exists, and before showEditor, which places the widget in that
        // row.
        m_editedRow = item;
        showEditor(editor, !property.element->propertyDescription(property.name).isNull());
    }
}

// Each editor is filled before it is connected, so that opening it writes nothing.
QWidget* CPipeSettings::createEditor(const PropertyParameter& property)
{
    const QVariant parameters = property.element->propertyEditParams(property.name);
    const QVariant value = property.element->property(property.name);
    switch (property.element->propertyEditType(property.name)) {
    case EditText: {
        auto* edit = property.element->isTagPassword(property.name) ? new TagPasswordEdit : new QLineEdit;
        // The mask is set before the text, so that the stored value is fitted into it. Without
        // parameters the string is empty, which means no mask.
        edit->setInputMask(parameters.toString());
        edit->setText(value.toString());
        connect(edit, &QLineEdit::textChanged, this, &CPipeSettings::valueChanged);
        return edit;
    }
    case EditRange: {
        auto* box = new QSpinBox;
        // Without a range from the element the box keeps Qt's default of 0 to 99. The range must
        // precede setValue, which clamps: 500 set under the default range would show as 99.
        if (parameters.canConvert<QkivPropertyEditRange>()) {
            const auto range = parameters.value<QkivPropertyEditRange>();
            box->setRange(range.min, range.max);
        }
        box->setValue(static_cast<int>(value.toUInt()));
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &CPipeSettings::valueChanged);
        return box;
    }
    case EditList: {
        auto* box = new QComboBox;
        box->addItems(parameters.toStringList());
        // findText returns -1 for a value that is not in the list, and the box then shows no
        // choice rather than a wrong one.
        box->setCurrentIndex(box->findText(value.toString()));
        connect(box, &QComboBox::currentTextChanged, this, &CPipeSettings::valueChanged);
        return box;
    }
    default:
        // For other edit types there is no editor, and itemClicked leaves the row as it is.
        return nullptr;
    }
}

void CPipeSettings::showEditor(QWidget* editor, bool withHelp)
{
    auto* container = new QWidget(m_ui->treeWidget);
    auto* layout = new QHBoxLayout(container);
    layout->setSpacing(0);
    layout->setContentsMargins({});
    editor->setObjectName("propertyEditor");
    editor->setFixedHeight(editorHeight());
    layout->addWidget(editor);
    if (withHelp) {
        auto* help = new QToolButton;
        help->setObjectName("helpButton");
        help->setIcon(buttonIcon("help"));
        help->setFixedSize(editorHeight(), editorHeight());
        connect(help, &QToolButton::clicked, this, &CPipeSettings::showDescription);
        layout->addWidget(help);
    }
    // The tree takes ownership of the container and so of the editor and help button in it;
    // removeItemWidget later disposes of them together.
    m_ui->treeWidget->setItemWidget(m_editedRow, ValueColumn, container);
    // With the Tab reason a QLineEdit without a mask selects its whole text, so typing replaces
    // the old value.
    editor->setFocus(Qt::TabFocusReason);
}

void CPipeSettings::chooseFile(const PropertyParameter& property)
{
    const QString filter = property.element->propertyEditParams(property.name).toString();
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Save File"), property.shownValue(), filter);
    // A cancelled dialog returns an empty name and changes nothing. If the pipe went away
    // meanwhile, loadElements has reset m_editedRow, so neither call below touches the property's
    // element.
    if (!fileName.isEmpty())
        valueChanged(fileName);
    endEditting();
}

void CPipeSettings::valueChanged(const QVariant& value)
{
    if (!m_editedRow)
        return;
    const PropertyParameter property = m_rows.value(m_editedRow);
    const bool valid = property.element->validateNewValue(property.name, value);
    // A rejected value is not stored and only turns the icon to "error". The editor keeps the
    // text, so a half-typed value can be completed.
    if (valid)
        property.element->setProperty(property.name, value);
    m_editedRow->setIcon(NameColumn, buttonIcon(valid ? "ok" : "error"));
}

void CPipeSettings::endEditting()
{
    // m_editedRow is cleared before the editor is taken down, so a signal sent on the way finds no
    // row to write to, and a second call returns at once.
    QTreeWidgetItem* row = std::exchange(m_editedRow, nullptr);
    if (!row)
        return;
    // Taken out at once: until its deferred deletion it could still send a value for the next row.
    if (QWidget* container = m_ui->treeWidget->itemWidget(row, ValueColumn)) {
        for (const QObject* editor : container->children())
            editor->disconnect(this);
        container->hide();
    }
    m_ui->treeWidget->removeItemWidget(row, ValueColumn);
    // The text comes from the element, not from the editor, so after a rejected entry the row
    // returns to the last value stored.
    row->setText(ValueColumn, m_rows.value(row).shownValue());
    markRow(row);
}

// A file that cannot be written would lose every line of the next run, with nothing on the screen.
void CPipeSettings::markRow(QTreeWidgetItem* row)
{
    const PropertyParameter property = m_rows.value(row);
    const QString problem = property.element->propertyEditType(property.name) == EditSaveFile
                                ? whyNotWritable(property.shownValue())
                                : QString();
    // This also replaces an "error" icon left by a rejected entry, since the element still holds
    // its earlier value.
    row->setIcon(NameColumn, buttonIcon(problem.isEmpty() ? "ok" : "error"));
    row->setToolTip(NameColumn, problem);
    row->setToolTip(ValueColumn, problem);
}

void CPipeSettings::showDescription()
{
    if (!m_editedRow)
        return;
    const PropertyParameter property = m_rows.value(m_editedRow);
    PlainMessageBox::information(this, windowTitle(), property.element->propertyDescription(property.name));
}
