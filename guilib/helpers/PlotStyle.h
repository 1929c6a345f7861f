#pragma once

class QwtPlot;

/// The look that the program's curve plots share.
namespace PlotStyle {

/// A dotted grid with minor lines, and the legend below the plot.
void addGridAndLegend(QwtPlot* plot);

} // namespace PlotStyle
