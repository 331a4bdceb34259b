#pragma once

// Small text operations shared by the lookup and by the code that turns language texts into captions.

#include <QSet>
#include <QString>
#include <QStringList>

// The part of text before the first occurrence of separator; the whole text when it does not occur.
// An empty separator never occurs.
QString textBefore(const QString &text, const QString &separator);

// The part of text after the first occurrence of separator; empty when it does not occur.
QString textAfter(const QString &text, const QString &separator);

// Reads the items of a radio group from one comma-separated text, as the language file writes them:
// - items are separated by commas; blanks and control characters around an item are skipped, and they
//   also end an unquoted item ("Very High,Low" gives Very, High and Low);
// - an item in double quotes may hold commas and blanks, and a doubled double quote inside stands for
//   one ("\"Very High\",Low" gives Very High and Low); an unclosed quote runs to the end of the text;
// - a text right after a closing quote starts the next item, so the missing-key marker "\"key\"?"
//   gives the two items key and ?;
// - an empty text gives no item, ",," gives empty items, and a comma at the very end adds an empty
//   last item.
QStringList readItemList(QStringView text);

// Turns the first backslash-n pair of text into a line break; later pairs stay as they are. A label
// shows the result on two lines.
QString expandLineBreak(const QString &text);

// Mnemonics, as Qt marks them: '&' before a letter underlines it and makes Alt with that letter a key;
// "&&" is a literal ampersand.
// The marked character, case-folded; a null QChar when text marks none.
QChar mnemonicOf(const QString &text);
// text as it reads without its mnemonic: the marking '&' removed, "&&" turned into "&", and the
// "(&X)" that Chinese, Japanese and Thai captions append dropped whole.
QString withoutMnemonic(const QString &text);
// text with a mnemonic on its first cased letter or digit whose case-folded form is not in taken,
// preferring the first letters of words; that character is added to taken. text unchanged when it
// already marks one (which is then added to taken) or when every candidate is taken: a caption in a
// script without case gets no mnemonic rather than a foreign letter.
QString withFreeMnemonic(const QString &text, QSet<QChar> &taken);
// As withFreeMnemonic, but a caption without a letter that can carry one (in Chinese, Japanese or Thai)
// takes one the way the language file marks such captions: a free Latin letter in brackets before a
// closing colon or ellipsis, "筛选(&F):". text unchanged only when every letter and digit is taken.
QString withFreeMnemonicInAnyScript(const QString &text, QSet<QChar> &taken);
