/*
 * Runs a set of pages modally on one shared reader. A run saves the reader's settings, lets the
 * subclass prepare it, initialises the pages and then blocks until the dialog closes. The ending
 * signal of m_run leads to endRun(), which takes the reader from the pages before it restores the
 * settings. Meanwhile a working page locks the other tabs and the OK button, and changes of
 * permissions can add pages.
 */
#include "EngineeringDialog.h"

#include "CloseGuard.h"
#include "FormFonts.h"
#include "ui_EngineeringDialog.h"

EngineeringDialog::EngineeringDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_EngineeringDialogClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    setInfoEdit(m_ui->infoEdit);
    new CloseGuard(this, [this] { return isAnyPageWorking(); });

    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->tabWidget, &QTabWidget::currentChanged, this, &EngineeringDialog::currentTabChanged);
    connect(Permissions::d, &Permissions::permissionsChanged, this, &EngineeringDialog::permissionsChanged);
    connect(&m_run, &ReaderRun::ending, this, &EngineeringDialog::endRun);
}

EngineeringDialog::~EngineeringDialog()
{
    // Deleting a page makes another one current.
    m_ui->tabWidget->disconnect(this);
    // Each page leaves the list before it is deleted, so m_pages never holds a dangling pointer.
    while (!m_pages.isEmpty())
        delete m_pages.takeLast();
}

// accept() and reject() also come through here, so closing by either ends the run first.
void EngineeringDialog::done(int r)
{
    m_run.end();
    QDialog::done(r);
}

void EngineeringDialog::setHeading(const QString& text)
{
    m_ui->moduleLabel->setText(text);
}

void EngineeringDialog::addDetails(QWidget* details)
{
    m_ui->mainLayout->insertWidget(m_ui->mainLayout->indexOf(m_ui->tabWidget), details);
}

int EngineeringDialog::runPages(QkivReaderInterface* reader)
{
    m_run.begin(reader);
    clearInfo();

    QkivReaderSettingsGuard& saved = m_savedSettings.emplace(reader);
    const bool attenuationSaved = saved.saveAttenuation().has_value();
    saved.saveFrequencies();
    prepareReader(saved, attenuationSaved);

    for (int i = 0; i < m_pages.size(); ++i)
        m_ui->tabWidget->setTabEnabled(i, initPage(m_pages[i]));
    // Called directly because currentChanged is not emitted when the current tab stays the same.
    currentTabChanged(m_ui->tabWidget->currentIndex());
    return m_run.exec(this);
}

void EngineeringDialog::endRun()
{
    // The pages go first, so that anything they write on leaving is followed by the saved settings
    // and cannot override them.
    for (TabWidget* page : qAsConst(m_pages))
        deinitPage(page);
    m_savedSettings->restore();
    m_savedSettings.reset();
    finishRun();
}

QTextEdit* EngineeringDialog::infoEdit() const
{
    return m_ui->infoEdit;
}

void EngineeringDialog::permissionsChanged()
{
    const auto holds = [](auto test) { return (Permissions::d->*test)(); };
    // The list is emptied and only refused offers return to it, so a granted offer cannot build
    // its pages twice. An offer without tests is never granted.
    for (PageOffer& offer : std::exchange(m_offers, {})) {
        if (std::any_of(offer.anyOf.cbegin(), offer.anyOf.cend(), holds))
            offer.addPages();
        else
            m_offers.push_back(std::move(offer));
    }
}

void EngineeringDialog::addTabWidget(TabWidget* page)
{
    // Appended before addTab(), which makes the first tab current and so calls
    // currentTabChanged(), where the page is looked up by its index.
    m_pages.append(page);
    m_ui->tabWidget->addTab(page, page->name());
    connect(page, &TabWidget::working, this, [this, page] { tabWidgetWorking(page); });
    connect(page, &TabWidget::idle, this, &EngineeringDialog::tabWidgetIdle);
}

void EngineeringDialog::currentTabChanged(int index)
{
    for (TabWidget* page : qAsConst(m_pages))
        page->clearView();
    // value() gives null for an index outside the list, such as the -1 of an empty tab widget.
    if (TabWidget* page = m_pages.value(index))
        activatePage(page);
}

void EngineeringDialog::tabWidgetWorking(const TabWidget* workingPage)
{
    for (int i = 0; i < m_pages.size(); ++i)
        m_ui->tabWidget->setTabEnabled(i, m_pages[i] == workingPage);
    m_ui->okButton->setEnabled(false);
}

void EngineeringDialog::tabWidgetIdle()
{
    for (int i = 0; i < m_pages.size(); ++i)
        m_ui->tabWidget->setTabEnabled(i, true);
    m_ui->okButton->setEnabled(true);
}

bool EngineeringDialog::isAnyPageWorking() const
{
    return std::any_of(m_pages.cbegin(), m_pages.cend(), std::mem_fn(&TabWidget::isWorking));
}
