#pragma once

// Controls are found the way the user names them: by their objectName. A control on a tab whose
// controls are not made yet is made as opening that tab would make it. A missing one ends the test run
// at once, since every later step would only fail less clearly.

#include "ui/lazytab.h"

#include <QWidget>
#include <QtGlobal>

inline void buildAllTabs(const QWidget *root)
{
    for (LazyTab *tab : root->findChildren<LazyTab *>())
        tab->ensureBuilt();
}

template <typename T> T *FindControl(const QWidget *root, const char *name)
{
    T *widget = root->findChild<T *>(QLatin1String(name));
    if (!widget) {
        buildAllTabs(root);
        widget = root->findChild<T *>(QLatin1String(name));
    }
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}
