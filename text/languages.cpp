#include "text/languages.h"

const InterfaceLanguage &interfaceLanguage(LanguageId id)
{
    return kInterfaceLanguages[id >= 1 && id <= kLanguageCount ? id - 1 : 0];
}

bool takesOneForm(LanguageId id, qint64 count)
{
    switch (interfaceLanguage(id).plural) {
    case PluralRule::One:
        return count == 1;
    case PluralRule::ZeroAndOne:
        return count <= 1;
    case PluralRule::EndsInOne:
        return count % 10 == 1 && count % 100 != 11;
    }
    return count == 1;
}
