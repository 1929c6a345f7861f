/*
 * Checks that the Smith chart picture behind a plot fits the plot's coordinates for canvases of
 * different shapes, and that it is scaled again just when the canvas size changes. The first tests
 * compare computed ranges, rectangles and cache keys. The last one renders a real plot twice,
 * without and with a unit circle as its curve, and counts how many pixels of the curve fall on the
 * chart's outer circle.
 */
#include "SmithPlot.h"
#include "SmithBackgroundImage.h"
#include "TestRunner.h"

#include <QDir>
#include <QPainter>
#include <QTest>
#include <QtMath>

#include <qwt_plot_renderer.h>

namespace {

/// The chart's outer circle is its darkest line, even where the picture is scaled down.
bool darkNear(const QImage& image, const QPoint& point)
{
    // Searches a square of 5 by 5 pixels, which allows for rounding when picture and curve are
    // scaled separately.
    constexpr int Reach = 2;
    constexpr int Dark = 150;
    for (int dy = -Reach; dy <= Reach; ++dy) {
        for (int dx = -Reach; dx <= Reach; ++dx) {
            const QPoint near = point + QPoint(dx, dy);
            // The bounds are tested first, because pixelColor() is not valid outside the image.
            if (image.rect().contains(near) && image.pixelColor(near).lightness() < Dark)
                return true;
        }
    }
    return false;
}

// Without the environment variable nothing is written, so an ordinary run leaves no pictures
// behind.
void saveForViewing(const QImage& image, const QString& label)
{
    const QString folder = qEnvironmentVariable("VESMIRA_SCREENSHOTS");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath("SmithPlot-" + label + ".png"));
}

} // namespace

class SmithPlotTest : public QObject
{
    Q_OBJECT

private slots:
    void scalesToThePicture()
    {
        // A half range is the picture's side divided by the diameter of its outer circle: 1026 /
        // 862 = 1.1903 across and 1024 / 864 = 1.1852 down. The longer side of the canvas grows
        // with its shape, so 600 by 400 gives 1.1903 * 1.5 = 1.7854.
        QCOMPARE(SmithBackgroundImage::halfRanges({600, 400}), QSizeF(1.78538283062645, 1.1851851851851851));
        QCOMPARE(SmithBackgroundImage::halfRanges({500, 500}), QSizeF(1.1902552204176333, 1.1851851851851851));
        const QImage chart(":/pictures/networkAnalyzer/smithChart");
        QCOMPARE(chart.size(), QSize(1026, 1024));
        // The left, right, top and bottom of the outer circle. Their distances, 944 - 82 = 862 and
        // 944 - 80 = 864, are the diameters behind the half ranges above, so a new picture needs
        // new numbers in both places.
        for (const QPoint onCircle : {QPoint(82, 508), QPoint(944, 508), QPoint(505, 80), QPoint(505, 944)})
            QVERIFY(chart.pixelColor(onCircle).lightness() < 100);
    }

    void scalesThePictureOnlyForANewCanvasSize()
    {
        const SmithBackgroundImage first;
        const SmithBackgroundImage second;
        QImage image(700, 500, QImage::Format_RGB32);
        QPainter painter(&image);
        const auto drawOn = [&](const SmithBackgroundImage& chart, const QRectF& canvas) {
            chart.draw(&painter, {}, {}, canvas);
            // The key changes when the pixmap is replaced, so an equal key means that the picture
            // was not scaled again.
            return SmithBackgroundImage::scaledPicture().cacheKey();
        };

        const qint64 scaled = drawOn(first, {0, 0, 601, 401});
        QCOMPARE(SmithBackgroundImage::pixmapRect(), QRect(101, 1, 401, 401));
        QCOMPARE(drawOn(first, {0, 0, 601, 401}), scaled);
        QCOMPARE(drawOn(second, {0, 0, 601, 401}), scaled);

        // Charts share the scaled picture, so canvases of two sizes take turns.
        const qint64 other = drawOn(second, {10, 20, 300, 300});
        QVERIFY(other != scaled);
        QCOMPARE(SmithBackgroundImage::pixmapRect(), QRect(10, 20, 300, 300));
        QVERIFY(drawOn(first, {0, 0, 601, 401}) != other);
        QCOMPARE(SmithBackgroundImage::pixmapRect(), QRect(101, 1, 401, 401));
    }

    void putsTheUnitCircleOnTheChartsOuterCircle_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("document"); // empty: the window itself
        QTest::newRow("wide window") << QSize(600, 400) << QSize();
        QTest::newRow("tall window") << QSize(300, 600) << QSize();
        // The document has another shape than the window, so the ranges must follow the size being
        // drawn and not the one on screen.
        QTest::newRow("wide document") << QSize(300, 600) << QSize(900, 512);
    }

    void putsTheUnitCircleOnTheChartsOuterCircle()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, document);
        SmithPlot plot;
        (new SmithBackgroundImage)->attach(&plot);
        MeasurementCurve* trace = plot.addCurve({}, QPen(Qt::red, 2));
        plot.resize(window);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        const auto render = [&] {
            plot.replot();
            if (document.isEmpty())
                return plot.grab().toImage();
            QImage image(document, QImage::Format_RGB32);
            image.fill(Qt::white);
            QwtPlotRenderer().renderTo(&plot, image);
            return image;
        };

        // Taken while the curve is still empty, because the red line would otherwise cover the
        // dark circle it is compared with.
        const QImage chart = render();
        QVector<QPointF> circle;
        for (int degrees = 0; degrees <= 360; ++degrees)
            circle.append({std::cos(qDegreesToRadians(double(degrees))), std::sin(qDegreesToRadians(double(degrees)))});
        trace->setPoints(circle);
        const QImage traced = render();
        saveForViewing(traced, QTest::currentDataTag());

        int onCircle = 0;
        int red = 0;
        for (int y = 0; y < traced.height(); ++y) {
            for (int x = 0; x < traced.width(); ++x) {
                // Pixels blended at the edge of the line are not pure red and are left out of both
                // counts.
                if (traced.pixelColor(x, y) != Qt::red)
                    continue;
                ++red;
                onCircle += darkNear(chart, {x, y});
            }
        }
        // With hardly any red pixels the share below would say nothing, for instance if the curve
        // had not been drawn.
        QVERIFY(red > 1000);
        QVERIFY2(onCircle > red * 0.98, qPrintable(QString("%1 of %2").arg(onCircle).arg(red)));
    }
};

VESMIRA_TEST(SmithPlotTest)
#include "SmithPlotTest.moc"
