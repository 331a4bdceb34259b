#pragma once

// The interface font is chosen by name only: a control keeps its designed size, weight and style and
// takes the new family.

#include <QFont>
#include <QWidget>

inline void setFontFamily(QWidget *widget, const QString &name)
{
    QFont font = widget->font();
    font.setFamilies({name});
    widget->setFont(font);
}
