#include "cli/sheets.h"

#include "engine/designations.h"
#include "engine/recalculate.h"
#include "reports/calculationsheet.h"
#include "settings/version.h"
#include "text/savefile.h"

#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

// The interface font of a first start; fontconfig finds its metric twin and the fonts of other scripts.
const QString kSheetFont = QStringLiteral("Arial");
// File systems count a name's bytes (255 on most), not its characters; this leaves room for the row
// number and ".pdf" that a taken name gets.
constexpr qsizetype kMostNameBytes = 200;

std::int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QString designationOnSheet(const QString &designation, const CalcInput &in)
{
    return designationFits(designation, in) ? designation.trimmed() : QString();
}

} // namespace

std::optional<QString> writeSheetFile(const QString &path, const CalcInput &in, const QString &tag,
                                      const QString &designation)
{
    // The sheet speaks the locale's numbers, whatever the batch's CSV writes.
    const QLocale locale = QLocale::system();
    CalcResult r;
    recalculate(in, true, r, locale);
    SheetContext context;
    context.programTitle = programTitle();
    context.locale = locale;
    context.tag = tag;
    context.designation = designationOnSheet(designation, in);
    try {
        writeCalculationSheet(path, buildCalculationSheet(in, r, context), kSheetFont,
                              sheetPageSize(paperLocale()));
    } catch (const FileWriteError &) {
        return QStringLiteral("cannot write the sheet %1").arg(path);
    }
    return std::nullopt;
}

QString batchSheetName(const BatchRow &row, QSet<QString> &taken)
{
    const QString number = QString::number(row.number);
    QString base = tagFileName(row.tag, kMostNameBytes);
    if (base.isEmpty())
        base = number;
    QString name = base + QStringLiteral(".pdf");
    // A tag may itself look like a taken name with its row number ("x-3" beside a third "x"), so the
    // number is added, then counted on, until the name is free: no sheet replaces another of the run.
    for (int again = 1; taken.contains(name.toLower()); ++again)
        name = base + u'-' + number + (again > 1 ? u'-' + QString::number(again) : QString()) +
               QStringLiteral(".pdf");
    taken.insert(name.toLower());
    return name;
}

bool BatchSheets::write(const BatchRow &row, const CalcInput &in)
{
    const QString path = m_folder.filePath(batchSheetName(row, m_taken));
    // The folder's names come from the rows' tags: a link there would lead the write out of the
    // folder (the all-or-nothing writer writes to a link's target), so anything but a plain file or
    // no file at all is left alone.
    const QFileInfo existing(path);
    std::optional<QString> error;
    if (existing.isSymLink() || (existing.exists() && !existing.isFile()))
        error = QStringLiteral("%1 is not a plain file; no sheet written").arg(path);
    else
        error = writeSheetFile(path, in, row.tag, row.designation);
    if (error) {
        std::fprintf(stderr, "relubra-calc: row %lld: %s\n", static_cast<long long>(row.number),
                     qPrintable(*error));
        return false;
    }
    return true;
}

BatchProgressLine::BatchProgressLine() : m_terminal(::isatty(STDERR_FILENO) == 1), m_start(nowMs()) {}

BatchProgressLine::~BatchProgressLine()
{
    const std::int64_t now = nowMs();
    if (!m_terminal || now - m_start < 1000)
        return;
    show(now);
    std::fputc('\n', stderr);
}

void BatchProgressLine::update(std::int64_t rowsDone)
{
    m_rows = rowsDone;
    // The clock is read every few rows only: a batch without sheets does a million rows a second.
    if (!m_terminal || rowsDone % 16 != 0)
        return;
    const std::int64_t now = nowMs();
    if (now - m_start >= 1000 && now - m_lastShown >= 250)
        show(now);
}

void BatchProgressLine::show(std::int64_t now)
{
    m_lastShown = now;
    const double perSecond =
        static_cast<double>(m_rows) * 1000.0 / static_cast<double>(std::max<std::int64_t>(1, now - m_start));
    std::fprintf(stderr, "\r%lld rows, %.0f rows/s ", static_cast<long long>(m_rows), perSecond);
    std::fflush(stderr);
}
