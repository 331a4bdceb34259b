/*
 * Turns a RegisterProblem into a message in the interface language by picking a string-table key
 * for each kind and filling its placeholders from the problem's fields. StoreFailure keeps that
 * message as its what() text and keeps the problem itself, and taken throws one whenever a void
 * RegisterResult holds a problem.
 */
#include "ui/registererrors.h"

#include "register/round.h"
#include "text/stringtable.h"
#include "text/texttools.h"

#include <QLocale>

// Colons and blanks are chopped one at a time from the end, in any mix: "Notes : " becomes
// "Notes".
QString spokenCaption(const QString &caption)
{
    QString text = withoutMnemonic(caption);
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QString messageOf(const RegisterProblem &problem)
{
    using Kind = RegisterProblem::Kind;
    switch (problem.kind) {
    case Kind::NotARegister:
        return filledText("strRegNotRegister", {problem.path});
    case Kind::NewerSchema:
        return filledText("strRegNewer", {problem.path});
    case Kind::Damaged:
        return filledText("strRegDamaged", {problem.path}) + QStringLiteral("\n\n") + problem.detail;
    case Kind::TagTaken:
        return filledText("strRegTagTaken", {problem.detail});
    case Kind::Conflict:
        // An empty changedBy gives the message with no name or time; otherwise the time is shown
        // in local time, in the system locale's short format.
        return problem.changedBy.isEmpty()
                   ? translated("strRegConflictGone")
                   : filledText("strRegConflict", {problem.changedBy,
                                                   QLocale::system().toString(problem.changedAt.toLocalTime(),
                                                                              QLocale::ShortFormat)});
    case Kind::Unreachable:
        return filledText("strRegUnreachable", {problem.path, problem.detail});
    case Kind::NoRootCertificate:
        return filledText("strRegNoRootCert", {problem.path, problem.detail});
    case Kind::Unsure:
        return filledText("strRegUnsure", {problem.path, problem.detail});
    case Kind::NotAllowed:
        return filledText("strRegNotAllowed", {problem.path, problem.detail});
    case Kind::TagEmpty:
        return translated("strRegTagEmpty");
    case Kind::Misfit:
        // value(i) gives a default for a missing entry, so fewer than three bearing sizes still
        // fill all the placeholders.
        return filledText("strRegMisfit", {problem.subject, problem.bearingMm.value(0),
                                           problem.bearingMm.value(1), problem.bearingMm.value(2)});
    case Kind::TooLong:
        return filledText("strRegTooLong", {spokenCaption(translated("strRegNotes")), problem.limit});
    case Kind::GunOutput:
        // Always in SI units, whatever the problem holds.
        return gunOutputRangeText(UnitSystem::SI);
    case Kind::NotWritten:
        return problem.text;
    case Kind::Missing:
    case Kind::NoSuchPoint:
    case Kind::Failed:
        break;
    }
    // Missing, NoSuchPoint and Failed, and any kind not handled above, end here with the generic
    // message built from path and detail.
    return filledText("strRegFailed", {problem.path, problem.detail});
}

QString gunOutputRangeText(UnitSystem units)
{
    const QLocale locale = QLocale::system();
    return filledText("strRegGunOutputRange", {gunOutputText(kLeastGunGramsPerStroke, units, locale),
                                               gunOutputText(kMostGunGramsPerStroke, units, locale)});
}

StoreFailure::StoreFailure(const RegisterProblem &problem)
    : std::runtime_error(messageOf(problem).toStdString()), m_problem(problem)
{}

void taken(const RegisterResult<void> &result)
{
    if (!result)
        throw StoreFailure(result.problem());
}
