#include "Blemishes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocumentFragment>
#include <QTreeView>

namespace {

constexpr int IconProbeSize = 16;
/// What a line edit keeps free on either side of its text.
constexpr int TextMargin = 2;
/// The least that a title bar takes besides the title: the window's icon and three buttons.
constexpr int TitleBarRoom = 100;
/// Enough for what a window shows at once; a long list is not looked through to its end.
constexpr int CellsLookedAt = 400;
/// A home folder as long as the one that the tests get under the usual temporary folder.
const QString UsualHome = QStringLiteral("/home/firstname.lastname");
const QString UsualTemp = QStringLiteral("/tmp");

// An icon that was never set has no key; one whose file is missing has a key and nothing to show.
bool isBroken(const QIcon& icon)
{
    return icon.cacheKey() != 0 && icon.pixmap(IconProbeSize).isNull();
}

bool hasBrokenPicture(const QLabel& label)
{
    // A wizard keeps empty labels for the pictures that it was not given.
    if (label.window()->inherits("QWizard") && !label.parent()->inherits("QWizardPage"))
        return false;
    // Only this overload tells a null picture from none.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return label.pixmap() && label.pixmap()->isNull();
    QT_WARNING_POP
}

bool isTooSmall(const QLabel& label)
{
    if (label.text().isEmpty())
        return false;
    if (label.wordWrap())
        return label.heightForWidth(label.width()) > label.height();
    // A minimum size would be part of the label's own hint.
    QLabel twin(label.text());
    twin.setTextFormat(label.textFormat());
    twin.setFont(label.font());
    return twin.sizeHint().width() > label.width() || twin.sizeHint().height() > label.height();
}

bool isTooSmall(const QAbstractButton& button)
{
    if (button.text().isEmpty() || button.inherits("QToolButton"))
        return false;
    if (!qobject_cast<const QPushButton*>(&button))
        return button.sizeHint().width() > button.width();
    // A push button's hint has room to spare.
    const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    const int iconWidth = button.icon().isNull() ? 0 : button.iconSize().width();
    return text.width() + iconWidth > button.width() || text.height() > button.height();
}

/// A path in a field scrolls, and its length depends on where the machine keeps the home and the
/// temporary folder: the fields are measured as though they were these usual ones.
QString withUsualFolders(const QString& text)
{
    const std::pair<QString, QString> folders[] = {{QDir::homePath(), UsualHome}, {QDir::tempPath(), UsualTemp}};
    for (const auto& [folder, usual] : folders) {
        if (text == folder || text.startsWith(folder + '/'))
            return usual + text.mid(folder.size());
    }
    return text;
}

// Also where a password shows as dots.
bool isTooSmall(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect room = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    return edit.fontMetrics().horizontalAdvance(withUsualFolders(edit.displayText())) > room.width() - 2 * TextMargin;
}

// A coloured label is a cell of a table drawn with labels: its text must not touch its border.
bool touchesItsBorder(const QLabel& label)
{
    if (!label.autoFillBackground() || label.text().isEmpty())
        return false;
    const bool rich =
        label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    const QString text = rich ? QTextDocumentFragment::fromHtml(label.text()).toPlainText() : label.text();
    const QStringList words = label.wordWrap() || rich ? text.split(QRegularExpression("\\s+")) : QStringList(text);
    const int room = label.contentsRect().width() - 2 * TextMargin;
    return std::any_of(words.begin(), words.end(),
                       [&](const QString& word) { return label.fontMetrics().horizontalAdvance(word) > room; });
}

void collectClippedCells(const QAbstractItemView& view, const QModelIndex& parent, int column, int& looked,
                         QStringList& texts)
{
    const QAbstractItemModel* model = view.model();
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    const int iconSize = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
    option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(iconSize, iconSize);
    for (int row = 0; row < model->rowCount(parent) && looked < CellsLookedAt; ++row) {
        const bool spanned = tree && tree->isFirstColumnSpanned(row, parent);
        for (int each = 0; each < model->columnCount(parent); ++each, ++looked) {
            const QModelIndex index = model->index(row, each, parent);
            QRect rect = view.visualRect(index);
            const QString text = index.data().toString();
            if ((column >= 0 && each != column) || text.isEmpty() || !view.viewport()->rect().intersects(rect))
                continue;
            if (spanned)
                rect.setRight(view.viewport()->width());
            option.rect = rect;
            // A list is as wide as its widest entry, and scrolls what its viewport cannot show; the
            // viewport itself may be cut by a widget around it.
            if (view.itemDelegate(index)->sizeHint(option, index).width() >
                rect.intersected(view.viewport()->visibleRegion().boundingRect()).width())
                texts << text;
        }
        const QModelIndex first = model->index(row, 0, parent);
        if (tree && tree->isExpanded(first))
            collectClippedCells(view, first, column, looked, texts);
    }
}

QString blemishOf(const QWidget& widget)
{
    // Trees and tables have columns that the user sizes, and texts that they elide on purpose.
    if (const auto* list = qobject_cast<const QListView*>(&widget)) {
        const QStringList texts = clippedCells(*list);
        return texts.isEmpty() ? QString() : "clips " + texts.join(", ");
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return isTooSmall(*edit) ? "clips " + edit->displayText() : QString();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return hasBrokenPicture(*label)   ? "has no picture"
               : isTooSmall(*label)       ? "clips " + label->text()
               : touchesItsBorder(*label) ? "touches its border with " + label->text()
                                          : QString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return isBroken(button->icon()) ? "has no icon" : isTooSmall(*button) ? "clips " + button->text() : QString();
    return {};
}

// The window manager draws the title, in a bold face of about the program's size.
bool cutsItsTitle(const QWidget& window)
{
    QFont font = window.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + TitleBarRoom > window.width();
}

} // namespace

QStringList clippedCells(const QAbstractItemView& view, int column)
{
    QStringList texts;
    int looked = 0;
    if (view.model())
        collectClippedCells(view, view.rootIndex(), column, looked, texts);
    return texts;
}

QStringList blemishesOf(const QWidget& window)
{
    QStringList blemishes;
    if (isBroken(window.windowIcon()))
        blemishes << "the window has no icon";
    if (cutsItsTitle(window))
        blemishes << "the window is too narrow for its title " + window.windowTitle();
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != &window)
            continue;
        if (const QString blemish = blemishOf(*widget); !blemish.isEmpty())
            blemishes << widget->objectName() + ' ' + blemish;
    }
    return blemishes;
}
