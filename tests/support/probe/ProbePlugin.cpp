// A Qt plug-in that lets a test work the real executable from outside. It prints "shown" once the
// main window is on the screen, and then takes commands from the standard input:
//   click NAME   clicks the button with that object name
//   rows         prints the first cells of the tree on one line
//   close        closes the main window

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QMainWindow>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <unistd.h>

namespace {

void print(const QString& line)
{
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

QStringList firstCells(const QAbstractItemModel* model, const QModelIndex& parent)
{
    QStringList cells;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        cells << index.data().toString().simplified() << firstCells(model, index);
    }
    return cells;
}

class Probe : public QObject
{
public:
    Probe() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched)) {
            qApp->removeEventFilter(this);
            m_window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [this] { listen(); });
        }
        return false;
    }

private:
    void listen()
    {
        // The window is painted while the splash screen goes, and closing it then would not end the program.
        if (thread()->loopLevel() == 0)
            return QTimer::singleShot(1, this, [this] { listen(); });
        m_input.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered);
        auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, m_window);
        connect(notifier, &QSocketNotifier::activated, this, [this] { run(m_input.readLine().trimmed()); });
        print("shown");
    }

    void run(const QString& command)
    {
        if (command.startsWith("click "))
            m_window->findChild<QAbstractButton*>(command.section(' ', 1))->click();
        else if (command == "rows")
            print(firstCells(m_window->findChild<QTreeView*>("treeView")->model(), {}).join('|'));
        else
            m_window->close();
    }

    QWidget* m_window = nullptr;
    QFile m_input;
};

} // namespace

class ProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ProbePlugin.json")

public:
    QObject* create(const QString&, const QString&) override { return new Probe; }
};

#include "ProbePlugin.moc"
