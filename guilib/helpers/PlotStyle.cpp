/*
 * Gives a plot a new grid and a new legend; the plot takes ownership of both, so nothing is
 * deleted here.
 */
#include "PlotStyle.h"

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_grid.h>

void PlotStyle::addGridAndLegend(QwtPlot* plot)
{
    auto* grid = new QwtPlotGrid;
    grid->enableXMin(true);
    grid->enableYMin(true);
    grid->setMajorPen(Qt::black, 0, Qt::DotLine);
    grid->setMinorPen(Qt::gray, 0, Qt::DotLine);
    grid->attach(plot);
    plot->insertLegend(new QwtLegend, QwtPlot::BottomLegend);
}
