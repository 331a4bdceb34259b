#pragma once

// The files the kill test has written over and over: every version is complete and says which one it
// is, so that a file found after a kill can be checked byte for byte.

#include "text/savefile.h"

#include <QStringList>

// Large enough that writing it takes a while, so that most kills land inside a write.
inline constexpr int kKillTestPageLines = 4000;

// Version n of a page, as its first line says.
inline QStringList killTestPage(qint64 n)
{
    QStringList lines;
    lines.reserve(kKillTestPageLines);
    lines << QStringLiteral("<!-- version %1 -->").arg(n);
    for (int i = 1; i < kKillTestPageLines; ++i)
        lines << QStringLiteral("<p>line %1 of version %2</p>").arg(i).arg(n);
    return lines;
}
