#pragma once

// Every control carries an objectName: tests and users' UI scripts find controls by it.

#include <QLatin1StringView>

template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}
