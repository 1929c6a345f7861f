/*
 * Runs a cyclic inventory and keeps each new tag id in m_seen, whose size is the number on
 * display. takeChoice() connects the reads to cyclicInventory(); startWork() and stopWork() turn
 * the inventory on and off. Neither empties the set, so a second run goes on counting until
 * clear().
 */
#include "DifferentTagIdCounter.h"

#include "PlainMessageBox.h"
#include "QkivButtonIcons.h"
#include "QkivKivVornReader.h"
#include "ui_DifferentTagIdCounter.h"

using namespace QkivGlobal;

DifferentTagIdCounter::DifferentTagIdCounter(ModelData* modelData, QWidget* parent)
    : ToolDialog({"Different Tag ID Counter", "DifferentTagIdCounter", getButtonIconResourcePath("counter"),
                  tr("To execute the demo, select the reader with which you want to work and select the tags you want "
                     "to use."),
                  CloseWhenLost},
                 modelData, parent)
    , m_ui(std::make_unique<Ui_DifferentTagIdCounterClass>())
{
    setUpForm(*m_ui);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // runControl() can be used only once setUpForm() has made the object.
    runControl().setCaptions(tr("Start Inventory"), tr("Stop Inventory"));
    connect(m_ui->clearButton, &QPushButton::clicked, this, &DifferentTagIdCounter::clear);
    connect(m_ui->readerSettingsButton, &QPushButton::clicked, this, &DifferentTagIdCounter::showReaderSettings);
}

DifferentTagIdCounter::~DifferentTagIdCounter() = default;

bool DifferentTagIdCounter::checkChoice(QkivReaderInterface& reader, const QStringList&)
{
    if (!qobject_cast<QkivKivVornReader*>(&reader))
        return refuse("Can not work with selected reader interface!");
    // refuse() is called only when the tag type is wrong, and its false becomes the result.
    return reader.tagType() == TAG_GEN2 || refuse("No Gen2 reader selected!");
}

void DifferentTagIdCounter::takeChoice(QkivReaderInterface&, const QStringList&)
{
    readerRun().connectReader(&QkivReaderInterface::cyclicInventory, this, &DifferentTagIdCounter::cyclicInventory);
}

void DifferentTagIdCounter::prepareDialog()
{
    trc(1, "Executing Demo");
    // The tool object outlives its dialog, so ids from an earlier start would still count without
    // this.
    clear();
}

void DifferentTagIdCounter::startWork()
{
    if (reader()->startCyclicInventory(0) == RES_OK)
        runControl().begin();
    else
        PlainMessageBox::critical(this, "Start Counter", "Could not start inventory.");
}

void DifferentTagIdCounter::stopWork()
{
    // The reader may be deleted by now, but the run has to end all the same.
    if (reader())
        reader()->stopCyclicInventory();
    runControl().end();
}

void DifferentTagIdCounter::cyclicInventory(const TagReadEvent& read)
{
    // Reads of A, B and A again give two lines and a count of 2.
    if (m_seen.contains(read.tagIdBytes))
        return;
    m_seen.insert(read.tagIdBytes);
    infoAppend("Detected: " + read.tagIdBytes.toHex());
    m_ui->lcdNumber->display(m_seen.size());
}

void DifferentTagIdCounter::clear()
{
    m_seen.clear();
    m_ui->lcdNumber->display(0);
    clearInfo();
    showOK();
}
