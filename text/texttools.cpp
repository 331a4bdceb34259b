/*
 * Text helpers: splitting at a separator, reading comma-separated item lists with quotes,
 * expanding the first "\n" escape, and finding, removing or adding Qt '&' mnemonics. The mnemonic
 * functions share mnemonicAt, which skips "&&" pairs. The functions that add a free mnemonic fill
 * a set of case-folded characters owned by the caller. Passing one set through every caption of a
 * dialog therefore gives each caption a different key.
 */
#include "text/texttools.h"

#include <algorithm>

namespace {

// Blanks in the item-list sense: the space and every control character below it.
bool isBlank(QChar c)
{
    return c.unicode() <= u' ';
}

} // namespace

QString textBefore(const QString &text, const QString &separator)
{
    // An empty separator would match at 0 in indexOf, so it is treated as absent.
    const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
    return at < 0 ? text : text.left(at);
}

QString textAfter(const QString &text, const QString &separator)
{
    const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
    return at < 0 ? QString() : text.mid(at + separator.size());
}

QStringList readItemList(QStringView text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };

    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            for (++i; i < n; ++i) {
                if (text[i] != u'"') {
                    item += text[i];
                } else if (i + 1 < n && text[i + 1] == u'"') {
                    item += u'"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            const qsizetype start = i;
            while (i < n && !isBlank(text[i]) && text[i] != u',')
                ++i;
            item = text.sliced(start, i - start).toString();
        }
        items.append(item);

        skipBlanks();
        if (i < n && text[i] == u',') {
            // Only a comma that is the very last character adds the empty item. With "a, " the
            // blank after the comma is skipped, and the result is just a.
            if (i + 1 == n)
                items.append(QString());
            ++i;
            skipBlanks();
        }
    }
    return items;
}

QString expandLineBreak(const QString &text)
{
    const qsizetype at = text.indexOf(QStringLiteral("\\n"));
    if (at < 0)
        return text;
    // "a\\nb\\nc" becomes "a", a line break, then "b\\nc".
    return text.left(at) + u'\n' + text.mid(at + 2);
}

namespace {

// Where text's mnemonic '&' stands; -1 when it marks none.
qsizetype mnemonicAt(const QString &text)
{
    // "&&x&y" skips the pair and returns 3. A '&' before a blank ends the search with -1, and a
    // final '&' is never a mark.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].isSpace() ? -1 : i;
        ++i; // "&&"
    }
    return -1;
}

bool canCarryMnemonic(QChar c)
{
    // Letters without case, as in Chinese, Japanese or Thai, cannot carry a mnemonic.
    return c.isDigit() || (c.isLetter() && (c.isUpper() || c.isLower()));
}

} // namespace

QChar mnemonicOf(const QString &text)
{
    const qsizetype at = mnemonicAt(text);
    return at < 0 ? QChar() : text[at + 1].toCaseFolded();
}

QString withoutMnemonic(const QString &text)
{
    QString plain = text;
    const qsizetype at = mnemonicAt(text);
    // "筛选(&F):" loses the four characters "(&F)" and becomes "筛选:".
    if (at >= 1 && at + 2 < text.size() && text[at - 1] == u'(' && text[at + 2] == u')')
        plain.remove(at - 1, 4);
    else if (at >= 0)
        plain.remove(at, 1);
    // The doubled ampersands are collapsed last, so the positions removed above still match the
    // original text.
    return plain.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QString withFreeMnemonic(const QString &text, QSet<QChar> &taken)
{
    if (const QChar own = mnemonicOf(text); !own.isNull()) {
        taken.insert(own);
        return text;
    }
    qsizetype best = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'&' || !canCarryMnemonic(c) || taken.contains(c.toCaseFolded()))
            continue;
        // A word start wins at once. With 's' taken, "Save as" passes over the 'a' at 1 and gives
        // "Save &as".
        const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
        if (wordStart) {
            best = i;
            break;
        }
        if (best < 0)
            best = i;
    }
    if (best < 0)
        return text;
    taken.insert(text[best].toCaseFolded());
    // The caption is already in the marked form: its literal ampersands are doubled.
    return QString(text).insert(best, u'&');
}

QString withFreeMnemonicInAnyScript(const QString &text, QSet<QChar> &taken)
{
    const QString marked = withFreeMnemonic(text, taken);
    if (!mnemonicOf(marked).isNull())
        return marked;
    // Lowercase, to match the case-folded set. The first free one is taken, letters before digits.
    static const QString kCandidates = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    const auto free = std::find_if(kCandidates.cbegin(), kCandidates.cend(),
                                   [&taken](QChar c) { return !taken.contains(c); });
    if (free == kCandidates.cend())
        return text;
    taken.insert(*free);
    qsizetype end = text.size();
    // The bracket goes before a trailing colon, full-width colon, dot, ellipsis or space. With
    // nothing taken, "筛选：" gives "筛选(&A)：".
    while (end > 0 && QStringView(u":：.… ").contains(text[end - 1]))
        --end;
    return QString(text).insert(end, QStringLiteral("(&") + free->toUpper() + u')');
}
