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
    /// Types into a field of the destination, or chooses in a combo box, before work. Without a
    /// text it presses the button.
    Destination& filling(const QString& field, const QString& text = {});
    /// A window that opens the reader's serial port by itself, chosen in this combo box. The
    /// program does not attach the reader.
    Destination& onOwnPortIn(const QString& choice);
    /// For a window that opens its port for the time of one command and shows whatever comes
    /// back: a port that was pulled is there again when it works, and silence is no failure.
    Destination& openingThePortPerCommand();
    /// A file of this many bytes answers the file dialogs.
    Destination& withFileOf(int bytes);
    /// A button that sends something and is done.
    Destination& sendingWith(const QString& button);
    /// A button that starts a run.
    Destination& runningWith(const QString& button);
    /// A window that listens on a fixed port, which no other test may use during the visit.
    Destination& listeningOn(quint16 port);

    QString name;
    Sim::ReaderSpec reader;
    Menu menu;
    QString entry;

    QStringList way = {};
    bool needsScan = menu == TagMenu;
    QString tagIdField = {};
    QString tab = {};
    QList<std::pair<QString, QString>> entries = {};
    QString portChoice = {};
    bool portPerCommand = false;
    int fileBytes = 0;
    QString workButton = {};
    bool workIsRun = false;
    quint16 fixedPort = 0;
};
Q_DECLARE_METATYPE(const Destination*)

const std::vector<Destination>& allDestinations();
