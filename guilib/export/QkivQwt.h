#pragma once

#include <QCoreApplication>

class QWidget;
class QwtPlot;

/// Saves a plot as a document or a picture.
class QkivQwt
{
    Q_DECLARE_TR_FUNCTIONS(QkivQwt)

public:
    /// Asks for a file and renders the plot into it in the format of its suffix; a name without
    /// one gets that of the chosen filter. A failure is shown in a message box. fileName is set
    /// only on success.
    static bool savePlotToFile(QwtPlot* plot, QWidget* parent, const QString& caption, const QString& proposedFile,
                               QString& fileName);

private:
    static QString askForFileName(QWidget* parent, const QString& caption, const QString& proposedFile);
};
