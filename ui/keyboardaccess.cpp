#include "ui/keyboardaccess.h"

#include "text/texttools.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFocusFrame>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <functional>

namespace {

// ---- reading order ----

void addLayoutWidgets(QLayout *layout, QList<QWidget *> &out);

void addLayoutItem(QLayoutItem *item, QList<QWidget *> &out)
{
    if (item == nullptr)
        return;
    if (QWidget *widget = item->widget())
        out << widget;
    else if (QLayout *inner = item->layout())
        addLayoutWidgets(inner, out);
}

void addLayoutWidgets(QLayout *layout, QList<QWidget *> &out)
{
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        struct Cell
        {
            int row, column;
            QLayoutItem *item;
        };
        QList<Cell> cells;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            cells.append({row, column, grid->itemAt(i)});
        }
        std::stable_sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        for (const Cell &cell : std::as_const(cells))
            addLayoutItem(cell.item, out);
        return;
    }
    for (int i = 0; i < layout->count(); ++i)
        addLayoutItem(layout->itemAt(i), out);
}

bool hasReadingLayout(const QLayout *layout)
{
    // Layouts whose items stand in reading order; others (a main window's) say nothing about it.
    return qobject_cast<const QBoxLayout *>(layout) || qobject_cast<const QGridLayout *>(layout) ||
           qobject_cast<const QStackedLayout *>(layout) || qobject_cast<const QFormLayout *>(layout);
}

// Splits widgets into bands along one axis wherever no widget spans the gap between them.
QList<QList<QWidget *>> bands(QList<QWidget *> widgets, bool rows)
{
    const auto start = [rows](const QWidget *w) { return rows ? w->geometry().top() : w->geometry().left(); };
    const auto end = [rows](const QWidget *w) {
        return rows ? w->geometry().bottom() : w->geometry().right();
    };
    std::stable_sort(widgets.begin(), widgets.end(),
                     [&](const QWidget *a, const QWidget *b) { return start(a) < start(b); });
    QList<QList<QWidget *>> result;
    int reach = 0;
    for (QWidget *w : std::as_const(widgets)) {
        if (result.isEmpty() || start(w) > reach) {
            result.append(QList<QWidget *>());
            reach = end(w);
        }
        result.last().append(w);
        reach = std::max(reach, end(w));
    }
    return result;
}

// Rows first, then columns within a row, and so on down; where widgets overlap both ways, top to bottom
// and left to right.
QList<QWidget *> placeOrder(const QList<QWidget *> &widgets)
{
    if (widgets.size() <= 1)
        return widgets;
    for (const bool rows : {true, false}) {
        const QList<QList<QWidget *>> split = bands(widgets, rows);
        if (split.size() > 1) {
            QList<QWidget *> ordered;
            for (const QList<QWidget *> &band : split)
                ordered << placeOrder(band);
            return ordered;
        }
    }
    QList<QWidget *> ordered = widgets;
    std::stable_sort(ordered.begin(), ordered.end(), [](const QWidget *a, const QWidget *b) {
        const QPoint p = a->geometry().topLeft(), q = b->geometry().topLeft();
        return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
    });
    return ordered;
}

QList<QWidget *> orderedChildren(QWidget *container)
{
    QList<QWidget *> children = container->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    children.removeIf([](const QWidget *w) { return w->isWindow(); });
    QList<QWidget *> ordered;
    if (auto *tabs = qobject_cast<QTabWidget *>(container))
        ordered << tabs->tabBar(); // the bar, then the pages
    if (QLayout *layout = container->layout(); layout && hasReadingLayout(layout))
        addLayoutWidgets(layout, ordered);
    ordered.removeIf([&children](QWidget *w) { return !children.contains(w); });
    QList<QWidget *> rest;
    for (QWidget *child : std::as_const(children)) {
        if (!ordered.contains(child))
            rest << child;
    }
    return ordered << placeOrder(rest);
}

// Controls whose children are their own parts, never stops of their own.
bool isCompound(const QWidget *widget)
{
    if (qobject_cast<const QScrollArea *>(widget))
        return false; // a plain container that scrolls
    return qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QAbstractScrollArea *>(widget) || qobject_cast<const QComboBox *>(widget);
}

void collectStops(QWidget *container, QList<QWidget *> &out)
{
    for (QWidget *child : orderedChildren(container)) {
        // A widget whose focus goes to a proxy is no stop itself, unless it is a compound control (a spin
        // box and its edit): then it is one stop with its parts. A tab widget's proxy, its bar, is
        // found among its children.
        const bool compound = isCompound(child);
        if ((child->focusPolicy() & Qt::TabFocus) && (child->focusProxy() == nullptr || compound))
            out << child;
        if (!compound)
            collectStops(child, out);
    }
}

// ---- mnemonics ----

const char *const kAutoMnemonic = "relubraAutoMnemonic";

// A caption's text and how to set it.
struct Caption
{
    QWidget *widget;
    QString text;
    std::function<void(const QString &)> set;
};

bool holdsOwnStop(const QGroupBox *box)
{
    // A group whose every stop lies in a titled group inside it is only a frame: its inner titles
    // carry the mnemonics.
    QList<QWidget *> stops;
    collectStops(const_cast<QGroupBox *>(box), stops);
    for (const QWidget *stop : std::as_const(stops)) {
        bool inner = false;
        for (const QWidget *w = stop->parentWidget(); w && w != box; w = w->parentWidget()) {
            if (const auto *group = qobject_cast<const QGroupBox *>(w); group && !group->title().isEmpty())
                inner = true;
        }
        if (!inner)
            return true;
    }
    return false;
}

QList<Caption> captionsOf(QWidget *page)
{
    QList<Caption> captions;
    QList<QWidget *> widgets{page};
    // Reading order of all widgets, not of the stops only: captions are no stops.
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        const QList<QWidget *> children = orderedChildren(widgets[i]);
        widgets << children;
    }
    // The fields' own captions choose first, then the groups', then the buttons'.
    for (QWidget *w : std::as_const(widgets)) {
        if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy() != nullptr)
            captions.append({w, label->text(), [label](const QString &t) { label->setText(t); }});
    }
    for (QWidget *w : std::as_const(widgets)) {
        if (auto *box = qobject_cast<QGroupBox *>(w); box && !box->title().isEmpty() && holdsOwnStop(box))
            captions.append({w, box->title(), [box](const QString &t) { box->setTitle(t); }});
    }
    for (QWidget *w : std::as_const(widgets)) {
        if (auto *button = qobject_cast<QPushButton *>(w); button && !button->text().isEmpty())
            captions.append({w, button->text(), [button](const QString &t) { button->setText(t); }});
    }
    return captions;
}

bool isReadOnlyText(const QWidget *widget)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(widget))
        return line->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(widget))
        return rich->isReadOnly();
    return false;
}

bool drawsNoFocus(const QWidget *widget)
{
    // The style shows the focus in an edit by its caret, which a read-only box does not draw; a
    // picture has no focus look at all.
    return isReadOnlyText(widget) || qobject_cast<const QLabel *>(widget) != nullptr;
}

} // namespace

QList<QWidget *> visualTabOrder(QWidget *root)
{
    QList<QWidget *> stops;
    collectStops(root, stops);
    return stops;
}

void arrangeTabOrder(QWidget *root)
{
    const QList<QWidget *> stops = visualTabOrder(root);
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

bool isTabStop(const QWidget *widget)
{
    const QWidget *proxy = widget->focusProxy();
    return (widget->focusPolicy() & Qt::TabFocus) && (proxy == nullptr || widget->isAncestorOf(proxy)) &&
           widget->isVisible() && widget->isEnabled();
}

void assignMnemonics(QWidget *page, QSet<QChar> reserved, CaselessCaptions caseless)
{
    QList<Caption> captions = captionsOf(page);
    // Mnemonics given before are taken back, so that only those of the language file count as own.
    for (Caption &caption : captions) {
        const QVariant given = caption.widget->property(kAutoMnemonic);
        if (given.isValid() && given.toString() == caption.text) {
            caption.text = withoutMnemonic(caption.text);
            caption.set(caption.text);
        }
    }
    // Two captions of the language file may mark one letter ("&Filtre" and "&Fiche de calcul" in
    // French): the first keeps it, the other is given a free one below.
    QList<bool> ownKept;
    for (const Caption &caption : std::as_const(captions)) {
        const QChar own = mnemonicOf(caption.text);
        ownKept << (!own.isNull() && !reserved.contains(own));
        if (!own.isNull())
            reserved.insert(own);
    }
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const Caption &caption = captions[i];
        if (ownKept[i])
            continue;
        const QString plain =
            mnemonicOf(caption.text).isNull() ? caption.text : withoutMnemonic(caption.text);
        const QString marked = caseless == CaselessCaptions::Bracketed
                                   ? withFreeMnemonicInAnyScript(plain, reserved)
                                   : withFreeMnemonic(plain, reserved);
        if (marked != caption.text) {
            caption.set(marked);
            caption.widget->setProperty(kAutoMnemonic, marked);
        }
    }
}

QSet<QChar> menuBarMnemonics(const QWidget *menuBar)
{
    QSet<QChar> taken;
    if (menuBar == nullptr)
        return taken;
    for (const QAction *action : menuBar->actions()) {
        const QString text = action->menu() ? action->menu()->title() : action->text();
        if (const QChar c = mnemonicOf(text); !c.isNull())
            taken.insert(c);
    }
    return taken;
}

WindowKeys::WindowKeys(QWidget *window, QTabWidget *pages) : QObject(window), m_window(window), m_pages(pages)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { onFocusChanged(now); });
}

WindowKeys::~WindowKeys()
{
    delete m_frame; // lives beside the control it frames, not under this object
}

bool WindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != m_window)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier,
               ctrlShift = mods == (Qt::ControlModifier | Qt::ShiftModifier);
    int step = 0;
    if ((ctrl && key->key() == Qt::Key_Tab) || (ctrl && key->key() == Qt::Key_PageDown))
        step = 1;
    else if ((ctrlShift && (key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab)) ||
             (ctrl && key->key() == Qt::Key_PageUp))
        step = -1;
    if (step != 0) {
        turnPage(step);
        return true;
    }
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !(mods & Qt::ControlModifier))
        arrangeTabOrder(m_window); // Qt moves the focus along the chain as it is now
    return false;
}

void WindowKeys::turnPage(int step)
{
    const int count = m_pages->count();
    if (count == 0)
        return;
    arrangeTabOrder(m_window);
    m_pages->setCurrentIndex((m_pages->currentIndex() + step + count) % count);
}

void WindowKeys::onFocusChanged(QWidget *now)
{
    if (now == nullptr || now->window() != m_window || !drawsNoFocus(now)) {
        if (m_frame)
            m_frame->setWidget(nullptr);
        return;
    }
    if (!m_frame) {
        m_frame = new QFocusFrame(now);
        QPalette palette = m_frame->palette();
        palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
        m_frame->setPalette(palette);
    }
    m_frame->setWidget(now);
}
