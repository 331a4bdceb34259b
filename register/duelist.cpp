/*
 * Prints the due list: duePoints keeps the overdue and due-soon points in date order, and
 * dueListHtml writes any list it is given as an HTML table. Its title, headers and state texts
 * come from the interface language through translated().
 */
#include "register/duelist.h"

#include "text/format.h"
#include "text/stringtable.h"

#include <algorithm>

namespace {

QString dateText(QDate date)
{
    // An invalid date prints as an empty cell, a valid one as an ISO date such as 2025-06-15.
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

} // namespace

QList<LubricationPoint> duePoints(const QList<LubricationPoint> &points, QDate today)
{
    QList<LubricationPoint> due;
    for (const LubricationPoint &p : points) {
        const DueState state = dueStateOf(p.dueDate, today);
        // Both states need a valid due date, so every point kept has one. With today 2025-06-01, a
        // due date of 2025-05-31 is overdue and one of 2025-06-15 is due soon.
        if (state == DueState::Overdue || state == DueState::DueSoon)
            due.append(p);
    }
    std::stable_sort(due.begin(), due.end(), [](const LubricationPoint &a, const LubricationPoint &b) {
        // Ties on the date go by plain string order of the tag; the stable sort keeps points with
        // equal tags in their input order.
        return a.dueDate != b.dueDate ? a.dueDate < b.dueDate : a.tag < b.tag;
    });
    return due;
}

QString dueStateText(DueState state)
{
    switch (state) {
    case DueState::Overdue:
        return translated("strRegOverdue");
    case DueState::DueSoon:
        return translated("strRegDueSoonShort");
    case DueState::Later:
        return translated("strRegOk");
    case DueState::NoDueDate:
        // No due date, and any value outside the enum, falls through to the text after the switch.
        break;
    }
    return translated("strRegNoDue");
}

QString dueStateText(const LubricationPoint &p, QDate today)
{
    return withCapNoted(dueStateText(dueStateOf(p.dueDate, today)), p);
}

QString withCapNoted(const QString &text, const LubricationPoint &p)
{
    return runningTimeCapped(p) ? text + QStringLiteral(" (") + translated("strRegCapped") + u')' : text;
}

QString lubricatorText(const LubricationPoint &p)
{
    return isGunPoint(p) ? translated("strDemandGun") : modelName(p.input.Lubricator);
}

QString dueListHtml(const QList<LubricationPoint> &points, QDate today)
{
    QString title;
    try {
        // The title's date is the last day still due soon: today plus kDueSoonDays, which is
        // 2025-06-15 for 2025-06-01.
        title = formatText(translated("strRegDueBy"), {dateText(today.addDays(kDueSoonDays))});
    } catch (const FormatError &) {
        title = dateText(today.addDays(kDueSoonDays)); // a broken translation still prints the list
    }
    QString html =
        QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + title.toHtmlEscaped() +
        QStringLiteral("</title></head><body><h2>") + title.toHtmlEscaped() +
        QStringLiteral("</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
    // The eight header keys stand in the same order as the eight cells below; a column added to
    // one needs the other too.
    for (const char *key : {"strRegDue", "strRegState", "strRegTag", "strRegArea", "strRegMachine",
                            "strLubricator", "strRegSetting", "strRegSetOn"})
        html +=
            QStringLiteral("<th align=\"left\">") + translated(key).toHtmlEscaped() + QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    for (const LubricationPoint &p : points) {
        const DueState state = dueStateOf(p.dueDate, today);
        const QString cells[] = {dateText(p.dueDate), dueStateText(p, today), p.tag,     p.area,
                                 p.machine,           lubricatorText(p),      p.setting, dateText(p.setDate)};
        html += QStringLiteral("<tr>");
        for (const QString &cell : cells) {
            // Every cell of an overdue row is bold, not only the state cell.
            html += state == DueState::Overdue ? QStringLiteral("<td><b>") : QStringLiteral("<td>");
            html += cell.toHtmlEscaped();
            html += state == DueState::Overdue ? QStringLiteral("</b></td>") : QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></body></html>");
    return html;
}
