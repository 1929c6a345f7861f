#pragma once

#include "ReaderSpec.h"

/// A window or page that a user can reach, the way there, and what sets it to work. Buttons and
/// tabs go by their text, or by their object name where they have none.
struct Destination
{
    enum Menu {
        MainMenu,
        ReaderMenu,
        TagMenu,
        ScannedTagMenu, ///< of a tag whose reader goes on scanning
    };

    /// The buttons that lead on from the first window.
    Destination& behind(const QStringList& buttons);
    /// With the reader's first tag in the tree.
    Destination& afterScan();
    /// A field of the first window that needs the id of the reader's first tag.
    Destination& withTagIdIn(const QString& field);
    Destination& onTab(const QString& title);
    /// A button that sends something and is done.
    Destination& sendingWith(const QString& button);
    /// A button that starts a run.
    Destination& runningWith(const QString& button);

    QString name;
    Sim::ReaderSpec reader;
    Menu menu;
    QString entry;

    QStringList way = {};
    bool needsScan = menu == TagMenu;
    QString tagIdField = {};
    QString tab = {};
    QString workButton = {};
    bool workIsRun = false;
};
Q_DECLARE_METATYPE(const Destination*)

const std::vector<Destination>& allDestinations();
