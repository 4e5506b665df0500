/*
 * Turns an entry's text into the reading that the generator and the rules share, and stores it in
 * the entry's mutable Reading even though the entry is const. ReadingOf comes here only when no
 * reading is kept or its source strings are no longer the entry's. A reading first takes its own
 * copies of the texts and then parses those copies, because the names it keeps are views into
 * them.
 */
#include "entries/EntryReading.h"

#include "entries/EntryRules.h"

#include <algorithm>

namespace {

// The identifiers of a text that no reserved word is, each without its "&".
template <typename TVisit> void VisitNames(QStringView text, TVisit visit) {
    // The views passed on point into the text's buffer, so a caller that keeps them must pass a
    // string the reading holds.
    const TPascalLexer lexer(text);
    TToken token;
    for (lexer.ScanInto(0, token); token.Kind != TTokenKind::End;
         lexer.ScanInto(token.End, token)) {
        if (token.IsName())
            visit(WithoutEscape(text.sliced(token.Start, token.End - token.Start)));
    }
}

std::shared_ptr<const TMethodReading> ReadMethod(const QString& text) {
    auto reading = std::make_shared<TMethodReading>();
    reading->Source = text;
    reading->Declaration = CollapsedDeclaration(text, reading->HasAngle);
    reading->Heading = ReadMethodDeclaration(reading->Declaration);
    // Collapsing the blanks may join a "//" comment with the line after it: the check reads
    // the text as typed.
    reading->IsDeclaration = reading->Declaration.constData() == text.constData()
                                 ? reading->Heading.has_value()
                                 : ReadMethodDeclaration(text).has_value();
    // "function Find(Key: Integer): TItem" gives the name Find and the other words Key, Integer
    // and TItem.
    TPascalReader reader(reading->Declaration);
    reader.SkipAttributes();
    bool named = false;
    VisitNames(reader.Rest(), [&reading, &named](QStringView word) {
        if (named)
            reading->OtherWords.append(word);
        else
            reading->Name = word;
        named = true;
    });
    return reading;
}

std::shared_ptr<const TPropertyReading> ReadProperty(const TPropertyInfo& entry) {
    auto reading = std::make_shared<TPropertyReading>();
    reading->SourceName = entry.Name;
    reading->SourceType = entry.DataType;
    reading->SourceRead = entry.ReadIdentifier;
    reading->SourceWrite = entry.WriteIdentifier;
    TPascalReader reader(reading->SourceName);
    reader.SkipBlanks();
    reading->Name = WithoutEscape(reader.ReadIdentifier());
    // The accessors add no words; their texts are kept only to notice a change. "Items[Index:
    // Integer]" of type TItem gives Items, Index, Integer, TItem.
    for (const QString* text : {&reading->SourceName, &reading->SourceType}) {
        VisitNames(*text, [&reading](QStringView word) { reading->Words.append(word); });
    }
    return reading;
}

} // namespace

// The reference lasts only while something still holds this reading; a later call after a text
// change replaces it in the entry.
const TMethodReading& entry_reading::ReadAnew(const TMethodInfo& entry) {
    entry.Reading = ReadMethod(entry.FullDeclaration);
    return *entry.Reading;
}

const TPropertyReading& entry_reading::ReadAnew(const TPropertyInfo& entry) {
    entry.Reading = ReadProperty(entry);
    return *entry.Reading;
}

QString CollapsedDeclaration(const QString& declaration, bool& hasAngle) {
    const QStringView trimmed = TrimView(declaration);
    bool needed = trimmed.size() != declaration.size();
    hasAngle = false;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        hasAngle = hasAngle || c == u'<';
        // Looking one character ahead stays in range: it happens only at a space, and a trimmed
        // text never ends in one.
        needed = needed || (IsBlankChar(c) && (c != u' ' || IsBlankChar(trimmed.at(i + 1))));
    }
    // Handing back the same string lets ReadMethod see by the data pointer that nothing changed
    // and skip its second parse.
    if (!needed)
        return declaration;
    QString text;
    text.reserve(trimmed.size());
    const TPascalLexer lexer(trimmed);
    TToken token;
    // The end token passes through the gap loop too, so a comment after the last token is kept.
    for (lexer.ScanInto(0, token);; lexer.ScanInto(token.End, token)) {
        // Between tokens: each run of blanks one blank, comments as they stand. A string keeps
        // its blanks.
        for (qsizetype i = token.GapStart; i < token.Start;) {
            const qsizetype start = i;
            if (IsBlankChar(trimmed.at(i))) {
                while (i < token.Start && IsBlankChar(trimmed.at(i)))
                    ++i;
                text.append(u' ');
                continue;
            }
            // Moves on by at least one character, so the loop ends even where no comment is found.
            i = std::max(lexer.CommentEnd(i), i + 1);
            text.append(trimmed.sliced(start, i - start));
        }
        if (token.Kind == TTokenKind::End)
            return text;
        text.append(trimmed.sliced(token.Start, token.End - token.Start));
    }
}
