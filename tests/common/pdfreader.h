#pragma once

// A PDF file read back as its reader would: its text through pdftotext, its page count and title
// through pdfinfo, its fonts through pdffonts (poppler-utils).

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The standard output of a tool that ended well; empty otherwise.
inline QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of every page, in page order.
inline QStringList pdfPages(const QString &path)
{
    QStringList pages =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

inline QString pdfInfoField(const QString &path, const QString &field)
{
    const QRegularExpression line(QStringLiteral("^") + field + QStringLiteral(":\\s*(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(runTool(QStringLiteral("pdfinfo"), {path})).captured(1).trimmed();
}

inline int pdfPageCount(const QString &path)
{
    return pdfInfoField(path, QStringLiteral("Pages")).toInt();
}

inline QString pdfTitle(const QString &path)
{
    return pdfInfoField(path, QStringLiteral("Title"));
}

// The names of the fonts the file uses, each with "emb" when it is embedded.
inline QStringList pdfFonts(const QString &path)
{
    QStringList fonts = runTool(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'));
    return fonts.mid(2).filter(QRegularExpression(QStringLiteral("\\S")));
}
