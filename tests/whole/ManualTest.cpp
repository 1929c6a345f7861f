/*
 * Checks that the user manual names the menu entries that the program shows. initTestCase reads
 * the manual once, keeps both its full text and the set of names in italics, and grants all
 * permissions before a Program is built. The tests then collect the entries of the menu bar and of
 * the tree's context menus and pass them to verifyNamed, which looks them up.
 */
#include "ChipCatalogue.h"
#include "GrantPermissions.h"
#include "Program.h"
#include "QkivReaderEnums.h"
#include "SimulatedReader.h"
#include "TestRunner.h"

#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeView>

using namespace Sim;

namespace {

// Simplifying turns line breaks and runs of spaces into single spaces, so an entry that is wrapped
// in the source is still found. A file that cannot be opened gives an empty text, which
// initTestCase refuses.
QString readManual()
{
    QFile file(VESMIRA_SOURCE_DIR "/docs/manual/user-manual.md");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).simplified();
}

/// What the manual sets in italics, with a menu path such as "Reader > Add" taken apart.
QSet<QString> namedIn(const QString& manual)
{
    QSet<QString> named;
    // The asterisks of bold text would pair up with those of italics, so they go first: "**Note**
    // *Reader > Add*" becomes "Note *Reader > Add*" and yields "Reader" and "Add".
    const QString italics = QString(manual).remove("**");
    QRegularExpressionMatchIterator matches = QRegularExpression(R"(\*([^*]+)\*)").globalMatch(italics);
    while (matches.hasNext()) {
        for (const QString& part : matches.next().captured(1).split(" > "))
            named << part.trimmed();
    }
    return named;
}

/// Every entry of the menu and of its submenus, as "text" or, with a shortcut, "text* (shortcut)".
void collect(const QList<QAction*>& actions, QStringList& entries)
{
    for (const QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        // The ampersand only marks the access key: "&Save" is shown, and looked up, as "Save".
        const QString text = QString(action->text()).remove('&');
        entries << text;
        // The asterisk is the one that closes the italics in the manual's source. An entry Save
        // with Ctrl+S adds "Save* (Ctrl+S)", which matches "*Save* (Ctrl+S)" there.
        if (!action->shortcut().isEmpty())
            entries << text + "* (" + action->shortcut().toString(QKeySequence::PortableText) + ")";
        if (action->menu())
            collect(action->menu()->actions(), entries);
    }
}

/// The entries of the tree's context menu opened at the point; the menu is closed again.
QStringList contextMenuAt(QTreeView* tree, const QPoint& point)
{
    QStringList entries;
    // Queued before the signal goes out, because the open menu holds up the emit until it is
    // closed. The timer then fires in the menu's own event loop.
    QTimer::singleShot(0, tree, [&entries] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            collect(menu->actions(), entries);
            menu->close();
        }
    });
    emit tree->customContextMenuRequested(point);
    return entries;
}

} // namespace

/// A user looks up in the manual what a menu entry does, by the text that the program shows.
class ManualTest : public QObject
{
    Q_OBJECT

    QString m_manual;
    QSet<QString> m_named;

    void verifyNamed(const QStringList& entries, const QString& where) const
    {
        // A menu that never opened gives an empty list, which the loop below would let pass.
        QVERIFY2(!entries.isEmpty(), qUtf8Printable(where + " has no entries"));
        for (const QString& entry : entries) {
            // An entry with a shortcut is searched for in the raw text. Others must be a whole
            // name in italics, so "Add" is not satisfied by "Add Reader".
            const bool named = entry.contains("* (") ? m_manual.contains(entry) : m_named.contains(entry);
            QVERIFY2(named, qUtf8Printable(where + ": the manual does not name \"" + entry + '"'));
        }
    }

private slots:
    void initTestCase()
    {
        m_manual = readManual();
        QVERIFY(!m_manual.isEmpty());
        m_named = namedIn(m_manual);
        // Entries that a code unlocks are looked up too.
        QList<Permissions::PERMISSION_ID> permissions;
        // Going through the enum's keys takes in permissions that are added later.
        const QMetaEnum all = QMetaEnum::fromType<Permissions::PERMISSION_ID>();
        for (int index = 0; index < all.keyCount(); ++index)
            permissions << Permissions::PERMISSION_ID(all.value(index));
        grantPermissions(permissions);
    }

    void namesEveryEntryOfTheMenuBarWithItsShortcut()
    {
        Program program;
        QStringList entries;
        collect(program.window().menuBar()->actions(), entries);
        // One known entry must be present, so that a menu bar without it does not pass just
        // because there was less to look up.
        QVERIFY(entries.contains("Quarvel Diagnostic"));
        verifyNamed(entries, "The menu bar");
    }

    void namesEveryEntryOfTheTreesMenus()
    {
        SimulatedReader device(passiveReader()
                                   .withName("Dock")
                                   .withApplication(QkivGlobal::APP_VORN_SCANNER)
                                   .withTag(plainTag().withId(hexBytes("CAFE"))));
        Program program;
        program.attach(device);
        program.scanUntilShown("CA-FE");
        auto* tree = program.ui().find<QTreeView>("treeView");
        const auto rowMenu = [&](const QString& text) {
            return contextMenuAt(tree, tree->visualRect(program.row(text)).center());
        };

        const QStringList readerMenu = rowMenu("Dock");
        QVERIFY(readerMenu.contains("Application Settings"));
        verifyNamed(readerMenu, "The reader's menu");
        verifyNamed(rowMenu("CA-FE"), "The tag's menu");
        // Two pixels above the lower edge, which is clear of the rows as long as they do not fill
        // the tree.
        const QPoint belowTheRows(tree->viewport()->width() / 2, tree->viewport()->height() - 2);
        verifyNamed(contextMenuAt(tree, belowTheRows), "The tree's menu");
    }
};

VESMIRA_TEST(ManualTest)
#include "ManualTest.moc"
