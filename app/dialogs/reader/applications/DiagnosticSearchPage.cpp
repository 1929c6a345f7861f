#include "DiagnosticSearchPage.h"

#include "ConfigDialog.h"
#include "QkivBytes.h"
#include "QkivKivVornQuarvelDiagReader.h"
#include "ReaderRun.h"
#include "RunControl.h"
#include "ui_DiagnosticSearchPage.h"

using namespace QkivGlobal;

namespace {

constexpr int PollIntervalMs = 100;
constexpr int LampLightness = 150;

void showLamp(QLabel* lamp, bool on)
{
    QPalette palette = lamp->palette();
    palette.setBrush(QPalette::Window, QColor(on ? Qt::green : Qt::gray).lighter(LampLightness));
    lamp->setPalette(palette);
}

} // namespace

DiagnosticSearchPage::DiagnosticSearchPage(ReaderRun& run, ConfigDialog& status)
    : m_ui(std::make_unique<Ui_DiagnosticSearchPageClass>())
    , m_run(run)
    , m_status(status)
{
    setObjectName("tab");
    m_ui->setupUi(this);
    m_search = new RunControl(m_ui->startButton);
    connect(m_search, &RunControl::startRequested, this, &DiagnosticSearchPage::startSearch);
    connect(m_search, &RunControl::stopRequested, this, &DiagnosticSearchPage::stopSearch);
    connect(&run, &ReaderRun::ending, this, &DiagnosticSearchPage::endSearch);

    m_pollTimer.setSingleShot(true);
    m_pollTimer.setInterval(PollIntervalMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &DiagnosticSearchPage::queryResults);
}

DiagnosticSearchPage::~DiagnosticSearchPage() = default;

void DiagnosticSearchPage::showResult(uchar count, const QByteArray& tagId)
{
    int lampNumber = 0;
    for (QLabel* lamp : {m_ui->led1, m_ui->led2, m_ui->led3})
        showLamp(lamp, ++lampNumber <= count);
    m_ui->tagIdLineEdit->setText(count == 0 ? QString() : bytesToString(tagId));
}

bool DiagnosticSearchPage::endSearch()
{
    m_pollTimer.stop();
    m_search->end();
    return reader() && reader()->stopAutomaticSearch() == RES_OK;
}

// Null once the reader has been told to reboot.
QkivKivVornQuarvelDiagReader* DiagnosticSearchPage::reader() const
{
    auto* reader = m_run.reader<QkivKivVornQuarvelDiagReader>();
    return reader && reader->currentState() != STATE_RESTARTING ? reader : nullptr;
}

void DiagnosticSearchPage::startSearch()
{
    m_status.clearInfo();
    if (!reader() || reader()->startAutomaticSearch() != RES_OK) {
        m_status.infoSetError("-- Could not start search --");
        return;
    }
    m_search->begin();
    m_pollTimer.start();
}

void DiagnosticSearchPage::stopSearch()
{
    if (!endSearch())
        m_status.infoSetError("-- Could not stop search --");
}

// Armed again only after the answer, so that a slow reader's queries do not pile up.
void DiagnosticSearchPage::queryResults()
{
    uchar count = 0;
    QByteArray tagId;
    if (reader())
        reader()->getAutomaticSearchResults(count, tagId);
    showResult(count, tagId);
    m_pollTimer.start();
}
