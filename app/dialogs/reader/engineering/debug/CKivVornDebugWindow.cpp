/*
 * Turns the notifications of the attached readers into a table row and a histogram bar each, and
 * checks whether the windows around active fields overlap. Showing the window builds the rows and
 * subscribes to the readers; hiding it undoes both. A notification stores its value in
 * m_readerData, marks the row as outdated and asks the throttle for a redraw, which updates the
 * marked rows and then checks for collisions. Row numbers index m_rows and m_model alike, so the
 * two are filled and cleared together.
 */
#include "CKivVornDebugWindow.h"

#include "AntennaPowerScaleDraw.h"
#include "Application.h"
#include "FormFonts.h"
#include "QkivButtonIcons.h"
#include "QkivGuiGlobal.h"
#include "QkivKivVornReader.h"
#include "QkivUnits.h"
#include "Reader.h"
#include "ui_CKivVornDebugWindow.h"

#include <qwt_column_symbol.h>
#include <qwt_plot.h>
#include <qwt_plot_histogram.h>

using namespace QkivGlobal;

namespace {

// The order also fixes that of the header labels and of ColumnWidths.
enum Column {
    ReaderColumn,
    FrequencyColumn,
    RssiColumn,
    AntennaColumn,
    ColumnCount,
};

constexpr int ColumnWidths[ColumnCount] = {230, 70, 70, 70};
constexpr double BandStartMHz = 864;
constexpr double BandEndMHz = 869;
constexpr int BarAlpha = 180;
constexpr int BarFrameWidth = 2;
constexpr int RowTraceLevel = 5;

constexpr uchar WatchedNotifications[] = {Kiv::Notification::AntennaPower, Kiv::Notification::Frequency,
                                          Kiv::Notification::LbtRssi, Kiv::Notification::ReflectedPower};

QString onOrOff(bool on)
{
    return on ? "ON" : "OFF";
}

/// Windows that only touch do not overlap. In whole kHz, so that no rounding decides that.
bool windowsOverlap(QVector<quint32> centresKHz, quint32 halfWidthKHz)
{
    // Sorting puts the closest centres side by side, so comparing neighbours is enough, and it
    // keeps the unsigned difference from wrapping below zero.
    std::sort(centresKHz.begin(), centresKHz.end());
    // With a half width of 200, centres at 865700 and 866100 only touch, as 400 is not less than
    // 400, while 865700 and 866000 overlap. Equal centres count even when the half width is 0.
    return std::adjacent_find(centresKHz.cbegin(), centresKHz.cend(), [=](quint32 lower, quint32 upper) {
               return upper == lower || upper - lower < 2 * halfWidthKHz;
           }) != centresKHz.cend();
}

void setHistoColor(QwtPlotHistogram* histogram, QColor colour)
{
    colour.setAlpha(BarAlpha);
    histogram->setPen(QPen(Qt::black));
    histogram->setBrush(colour);
    auto* symbol = new QwtColumnSymbol(QwtColumnSymbol::Box);
    symbol->setFrameStyle(QwtColumnSymbol::Raised);
    symbol->setLineWidth(BarFrameWidth);
    symbol->setPalette(QPalette(colour));
    // The histogram takes ownership of the symbol, so it is not deleted here.
    histogram->setSymbol(symbol);
}

QList<QStandardItem*> makeTableRow(const QString& readerName, const QColor& colour)
{
    QList<QStandardItem*> items;
    for (int column = 0; column < ColumnCount; ++column) {
        auto* item = new QStandardItem;
        item->setForeground(Qt::white);
        item->setBackground(colour);
        if (column != ReaderColumn)
            item->setTextAlignment(Qt::AlignCenter);
        items.append(item);
    }
    QFont bold = items[ReaderColumn]->font();
    bold.setBold(true);
    items[ReaderColumn]->setFont(bold);
    items[ReaderColumn]->setText(readerName);
    return items;
}

} // namespace

CKivVornDebugWindow::CKivVornDebugWindow(Application* application, QWidget* parent)
    : QWidget(parent)
    , QkivTraceModule("CKivVornDebugWindow")
    , m_ui(std::make_unique<Ui_CKivVornDebugWindowClass>())
    , m_application(application)
    , m_plot(new QwtPlot(this))
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);

    m_plot->setAxisTitle(QwtPlot::xBottom, "Frequency (MHz)");
    m_plot->setAxisScale(QwtPlot::xBottom, BandStartMHz, BandEndMHz);
    m_plot->setAxisScale(QwtPlot::yLeft, 0, AntennaPowerScaleDraw::OnLevel);
    m_plot->setAxisScaleDraw(QwtPlot::yLeft, new AntennaPowerScaleDraw);
    // The height that a plot asks for would let the dock crowd out the tree.
    m_plot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    m_ui->frequencyPlotLayout->addWidget(m_plot);
    m_ui->frequencyTableView->setModel(&m_model);
    hide();

    connect(application, &Application::readerAttached, this, &CKivVornDebugWindow::readerChanged);
    connect(application, &Application::readerLost, this, &CKivVornDebugWindow::readerChanged);
}

// The members go before the child widgets, so the rows delete their histograms, which detach
// themselves, while the plot still exists. The other way round, the plot would delete attached
// items that the rows own as well.
CKivVornDebugWindow::~CKivVornDebugWindow() = default;

void CKivVornDebugWindow::showEvent(QShowEvent* event)
{
    loadReader();
    QWidget::showEvent(event);
}

void CKivVornDebugWindow::hideEvent(QHideEvent* event)
{
    unloadReader();
    QWidget::hideEvent(event);
}

void CKivVornDebugWindow::readerChanged()
{
    // A reader that comes back has restarted, so what it reported before no longer holds.
    for (const QString& readerId : m_readerData.keys()) {
        // keys() returns a copy, so entries can be removed from the map during the loop.
        if (!m_application->reader(readerId))
            m_readerData.remove(readerId);
    }
    if (isVisible())
        loadReader();
}

void CKivVornDebugWindow::loadReader()
{
    // Starting from nothing lets this run again while the window is visible, without doubled rows
    // or connections.
    unloadReader();
    // Clearing the model also removed its headers. They have to be back before the widths are set,
    // since the columns exist only through them.
    m_model.setHorizontalHeaderLabels({"Reader", "Frequency", "Last RSSI", "Antenna"});
    QTableView* table = m_ui->frequencyTableView;
    for (int column = 0; column < ColumnCount; ++column)
        table->setColumnWidth(column,
                              std::max(ColumnWidths[column], table->horizontalHeader()->sectionSizeHint(column)));

    for (const QString& readerId : m_application->readerList()) {
        // The cast gives null for a reader of another family, which then gets no row.
        if (auto* reader = qobject_cast<QkivKivVornReader*>(m_application->reader(readerId)->readerInterface()))
            addRow(reader);
    }
    redraw();
}

void CKivVornDebugWindow::addRow(QkivKivVornReader* reader)
{
    // Taken before the append, this is the index that the new entry gets in both m_rows and
    // m_model.
    const int row = m_model.rowCount();
    const QColor colour = getAlternatingDarkColors(row);
    auto histogram = std::make_unique<QwtPlotHistogram>("[" + reader->name() + "]");
    setHistoColor(histogram.get(), colour);
    histogram->attach(m_plot);
    m_rows.push_back({reader->readerId(), reader, std::move(histogram)});
    m_model.appendRow(makeTableRow(reader->name(), colour));

    for (const uchar id : WatchedNotifications)
        reader->activateNotification(id);
    // The captured row number holds only until the rows are cleared, so unloadReader() has to cut
    // this connection first.
    connect(reader, &QkivReaderInterface::notification, this,
            [this, row](uchar id, const QVariant& value) { notification(row, id, value); });
}

void CKivVornDebugWindow::unloadReader()
{
    for (const Row& row : m_rows) {
        // The pointer turns null by itself once the reader object is deleted.
        if (!row.reader)
            continue;
        row.reader->disconnect(this);
        // An offline reader is only disconnected; the calls that switch its notifications off are
        // left out.
        if (row.reader->isOffline())
            continue;
        for (const uchar id : WatchedNotifications)
            row.reader->deactivateNotification(id);
    }
    m_throttle.cancel();
    m_rows.clear();
    m_model.clear();
}

void CKivVornDebugWindow::notification(int row, uchar id, const QVariant& value)
{
    // Any other notification only refreshes the row: a reader that has reported none of these
    // three has no entry and so takes no part in the check.
    const QString& readerId = m_rows[row].readerId;
    if (id == Kiv::Notification::AntennaPower)
        m_readerData[readerId].antennaPower = value.toBool();
    else if (id == Kiv::Notification::Frequency)
        m_readerData[readerId].frequencyKHz = value.toUInt();
    else if (id == Kiv::Notification::LbtRssi)
        m_readerData[readerId].lastRssi = static_cast<qint16>(value.toInt());
    m_rows[row].outdated = true;
    m_throttle.request();
}

void CKivVornDebugWindow::redraw()
{
    for (int row = 0; row < m_model.rowCount(); ++row) {
        // Reading and clearing the mark in one step updates a row once, however many notifications
        // came in since the last redraw.
        if (std::exchange(m_rows[row].outdated, false))
            updateReaderFrequEntry(row);
    }
    m_plot->replot();
    checkForCollision();
}

void CKivVornDebugWindow::updateReaderFrequEntry(int row)
{
    const QString& readerId = m_rows[row].readerId;
    trc(RowTraceLevel, [&] { return describe(readerId); });

    // value() yields defaults without adding an entry; operator[] would enter a silent reader into
    // the map that the collision check walks through.
    const ReaderData data = m_readerData.value(readerId);
    const double frequency = khzToMhz(data.frequencyKHz);
    m_model.item(row, FrequencyColumn)->setText(QString::number(frequency));
    m_model.item(row, RssiColumn)->setText(QString::number(data.lastRssi));
    m_model.item(row, AntennaColumn)->setText(onOrOff(data.antennaPower));
    m_model.item(row, AntennaColumn)->setIcon(QIcon(data.antennaPower ? ":/icons/redLED_on" : ":/icons/redLED_off"));

    const double level = data.antennaPower ? AntennaPowerScaleDraw::OnLevel : AntennaPowerScaleDraw::OffLevel;
    const double halfWidth = m_ui->collisionWindowSpinBox->value();
    // The spin box holds half the width of the window: 865.7 with 0.2 gives a bar from 865.5 to
    // 865.9.
    m_rows[row].histogram->setSamples({QwtIntervalSample(level, frequency - halfWidth, frequency + halfWidth)});
}

void CKivVornDebugWindow::checkForCollision()
{
    QVector<quint32> fieldsKHz;
    for (const ReaderData& data : qAsConst(m_readerData)) {
        // A field that is off disturbs nobody, so its frequency stays out of the check, though the
        // warning below lists that reader too.
        if (data.antennaPower)
            fieldsKHz.append(data.frequencyKHz);
    }
    const bool collision = windowsOverlap(fieldsKHz, mhzToKhz(m_ui->collisionWindowSpinBox->value()));
    if (collision) {
        warning("Detected Collision with following setup:");
        for (const QString& readerId : m_readerData.keys())
            warning("  " + describe(readerId));
    }
    m_ui->collisionLabel->setText(collision ? "ERROR" : "OK");
    m_ui->collisionIconLabel->setPixmap(QPixmap(getButtonIconResourcePath(collision ? "cancel" : "ok")));
}

QString CKivVornDebugWindow::describe(const QString& readerId) const
{
    const ReaderData data = m_readerData.value(readerId);
    return "Reader " + readerId + " on freq " + QString::number(khzToMhz(data.frequencyKHz)) + " is " +
           onOrOff(data.antennaPower);
}
