/*
 * Builds the Calculations page as HTML lines: a fixed head, then each numbered text from the
 * language file in order, then a fixed tail.
 */
#include "reports/calculationpage.h"

#include "text/stringtable.h"

using namespace Qt::StringLiterals;

QStringList calcReportLines()
{
    QStringList lines{u"<html>"_s,
                      u"<head>"_s,
                      u"<title>Calculations</title>"_s,
                      u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/>"_s,
                      u"</head>"_s,
                      u"<body>"_s};
    // Each text is added as the language file gives it, with its own markup and no escaping.
    for (int n = 1; n <= kCalcReportTexts; ++n)
        lines << translate(u"strCalc_%1"_s.arg(n, 2, 10, QLatin1Char('0')));
    lines << u"</body>"_s << u"</html>"_s;
    return lines;
}
