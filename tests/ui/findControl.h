#pragma once

// Controls are found the way the user names them: by their objectName. A missing one ends the test run
// at once, since every later step would only fail less clearly.

#include <QWidget>
#include <QtGlobal>

template <typename T> T *FindControl(const QWidget *root, const char *name)
{
    T *widget = root->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}
