#include "SmithPlot.h"
#include "SmithBackgroundImage.h"
#include "TestRunner.h"

#include <QPainter>

#include <qwt_plot_renderer.h>

namespace {

template <typename Test>
QRect boundsOf(const QImage& image, Test isWanted)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isWanted(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

class SmithPlotTest : public QObject
{
    Q_OBJECT

private slots:
    void scalesToThePicture()
    {
        QCOMPARE(SmithBackgroundImage::halfRanges({600, 400}), QSizeF(1.78538283062645, 1.1851851851851851));
        const QImage chart(":/pictures/networkAnalyzer/smithChart");
        QCOMPARE(chart.size(), QSize(1026, 1024));
        for (const QPoint onCircle : {QPoint(82, 508), QPoint(944, 508), QPoint(505, 80), QPoint(505, 944)})
            QVERIFY(chart.pixelColor(onCircle).lightness() < 100);
    }

    void keepsTheUnitCircleRoundInADocumentOfAnotherShape()
    {
        SmithPlot plot;
        plot.resize(300, 600);
        plot.addCurve({}, QPen(Qt::red))->setPoints({{1, 0}, {0, 1}, {-1, 0}, {0, -1}});
        plot.replot();
        QImage document(900, 512, QImage::Format_RGB32);
        document.fill(Qt::white);
        QwtPlotRenderer().renderTo(&plot, document);

        const QRect trace = boundsOf(document, [](const QColor& colour) { return colour == Qt::red; });
        QVERIFY(qAbs(trace.width() - 431) < 8);
        QVERIFY(qAbs(trace.height() - 432) < 8);
    }
};

VESMIRA_TEST(SmithPlotTest)
#include "SmithPlotTest.moc"
