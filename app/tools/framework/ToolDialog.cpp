/*
 * Runs a tool from the choice of its reader to the return of that reader's settings. execTool()
 * keeps the selection dialog alive for the whole session, configure() repeats it until
 * checkSelection() passes, and hold() puts the chosen reader into m_readerRun. m_savedSettings is
 * filled there and dropped in letGo(). A subclass must have called setUpForm() before the dialog
 * runs, since m_runControl is made there.
 */
#include "ToolDialog.h"

#include "Jobs.h"
#include "PlainMessageBox.h"
#include "QkivKivVornReader.h"

#include <QScopedValueRollback>

namespace {

constexpr qreal OpacityBehindSelection = 0.5;

} // namespace

ToolDialog::ToolDialog(const Traits& traits, ModelData* modelData, QWidget* parent)
    : QDialog(parent)
    , Tool(traits.name, modelData)
    , QkivTraceModule(traits.traceName)
    , m_traits(traits)
{
    // Qt calls slots in the order of their connection, so the work stops before abandon() closes
    // the dialog.
    connect(&m_readerRun, &ReaderRun::lost, this, &ToolDialog::stopForLostReader);
    connect(&m_readerRun, &ReaderRun::ending, this, &ToolDialog::letGo);
    if (traits.onLostReader == CloseWhenLost)
        connect(&m_readerRun, &ReaderRun::lost, this, &ToolDialog::abandon);
}

void ToolDialog::connectButtons(QPushButton* start, QPushButton* configure, QPushButton* close)
{
    m_runControl = new RunControl(start);
    connect(m_runControl, &RunControl::startRequested, this, &ToolDialog::startWork);
    connect(m_runControl, &RunControl::stopRequested, this, &ToolDialog::stopWork);
    connect(configure, &QPushButton::clicked, this, &ToolDialog::reconfigure);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

bool ToolDialog::execTool()
{
    if (m_toolConfig) // a job has asked for the tool while it is open
        return false;
    ToolConfig selection(icon(), name(), m_traits.description, m_traits.configType, modelData(), createPage(),
                         parentWidget());
    // Declared after selection and so destroyed before it: m_toolConfig is null again on each way
    // out and never points to a dead dialog.
    const QScopedValueRollback<ToolConfig*> current(m_toolConfig, &selection);
    if (!configure())
        return false;

    prepareDialog();
    if (reader())
        exec();
    finishDialog();
    m_readerRun.end();
    return true;
}

// The close button, Escape and abandon() all end up here, through accept() or reject().
void ToolDialog::done(int result)
{
    m_runControl->requestStop();
    QDialog::done(result);
}

void ToolDialog::reconfigure()
{
    m_runControl->requestStop();
    setWindowOpacity(OpacityBehindSelection);
    // If the user cancels, hold() is not called and the earlier reader stays in use.
    configure();
    setWindowOpacity(1);
}

void ToolDialog::showReaderSettings()
{
    if (reader())
        Jobs::request(this, Jobs::showSettingsOfReader(reader()->readerId(), false));
}

bool ToolDialog::configure()
{
    trc(1, "Executing Config Dialog");
    do {
        if (m_toolConfig->exec() != QDialog::Accepted)
            return false;
    } while (!checkSelection());
    hold(m_toolConfig->readerList().first());
    return true;
}

bool ToolDialog::checkSelection()
{
    const QList<QkivReaderInterface*> readers = m_toolConfig->readerList();
    if (readers.size() != 1)
        return refuse("Error reader list size!");
    if (!readers.first())
        return refuse("Can not retrieve reader interface!");
    return checkChoice(*readers.first(), m_toolConfig->tagList());
}

bool ToolDialog::checkChoice(QkivReaderInterface&, const QStringList&)
{
    return true;
}

void ToolDialog::hold(QkivReaderInterface* reader)
{
    m_readerRun.begin(reader);
    m_readerRun.connectReader(&QObject::destroyed, this, &ToolDialog::abandon);
    // Must exist before takeChoice(), where subclasses call savedSettings().
    m_savedSettings.emplace(reader);
    trc(1, " Received:");
    trc(1, "  ReaderId:            " + reader->name());
    takeChoice(*reader, m_toolConfig->tagList());
}

void ToolDialog::letGo()
{
    // Skipped for a deleted reader, while the guard goes in either case.
    if (reader())
        releaseReader(*reader());
    m_savedSettings.reset();
}

void ToolDialog::stopForLostReader()
{
    if (m_runControl)
        m_runControl->requestStop();
    // A tool that stays open must not go on showing its last success.
    infoAppendError("-- Lost the reader " + m_readerRun.readerName() + " --");
}

void ToolDialog::abandon()
{
    // A second signal for the same loss finds the dialog closed already and does nothing.
    if (!isVisible())
        return;
    m_readerRun.tellClosing(this);
    // Ends a selection opened by reconfigure(), which would otherwise stay open over the closed
    // tool.
    m_toolConfig->reject();
    reject();
}

QkivGen2ManipulatorInterface* ToolDialog::gen2Of(QkivReaderInterface* reader)
{
    if (!reader || reader->tagType() != QkivGlobal::TAG_GEN2)
        return nullptr;
    return dynamic_cast<QkivGen2ManipulatorInterface*>(reader->getTagManipulator());
}

bool ToolDialog::checkPassiveGen2(QkivReaderInterface& reader)
{
    // refuse() is reached only if one of the two tests fails, and its false becomes the result.
    return (qobject_cast<QkivKivVornReader*>(&reader) && gen2Of(&reader)) ||
           refuse("This tool only works with Gen2 reader!");
}

bool ToolDialog::refuse(const QString& text)
{
    error(text);
    PlainMessageBox::critical(this, "Error", text);
    return false;
}
