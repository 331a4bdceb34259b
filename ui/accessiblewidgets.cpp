/*
 * Gives the self-painted setting badge, dial picture and page control a role that a screen reader
 * can announce, through a Qt accessibility factory. Any other class name gets nullptr, which
 * leaves Qt's own interfaces in charge.
 */
#include "ui/accessiblewidgets.h"

#include "ui/dialwidgets.h"
#include "ui/drawntabbar.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface *paintedWidgetInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String(DialBadge::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    if (className == QLatin1String(DialPicture::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    // The pages around the tab bar: a plain widget to Qt, which a reader calls an unnamed filler.
    if (className == QLatin1String(PageControl::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    // The function-local static runs the lambda only once, so repeated calls never register the
    // factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(paintedWidgetInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
