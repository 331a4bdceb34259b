// The item-list reader with any text. Whatever it reads must come back unchanged when written out in
// the quoted form the language file uses, and it never makes more than it was given.

#include "fuzz/fuzzsupport.h"
#include "text/texttools.h"

namespace {

QString quoted(const QStringList &items)
{
    QStringList quoted;
    for (QString item : items)
        quoted << u'"' + item.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return quoted.join(u',');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    const QStringList items = readItemList(text);

    qsizetype characters = 0;
    for (const QString &item : items)
        characters += item.size();
    if (characters > text.size() || items.size() > text.size() + 1)
        fuzzFail("more read than given", text);
    if (readItemList(quoted(items)) != items)
        fuzzFail("items do not survive quoting", text);
    return 0;
}
