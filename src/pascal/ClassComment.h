// The comment above a class: where it stands in a unit, and the description it holds.
#pragma once

#include "pascal/UnitScanner.h"

#include <QString>

#include <optional>

// The comment block that ends directly above 'declarationStart', within the gap of blanks and
// comments that begins at 'gapStart': one brace or parenthesis comment, or consecutive "//"
// lines, each beginning its line; directives between it and the declaration are stepped over.
// Where it stands in the text, marks included; an empty range when there is none.
struct TCommentPlace {
    qsizetype Begin = 0;
    qsizetype End = 0;
    bool IsEmpty() const { return End == Begin; }
};
TCommentPlace CommentAbove(const TUnitScanner& scanner, qsizetype gapStart,
                           qsizetype declarationStart);

// The text of such a comment block without its marks and the indentation its lines share,
// lines joined by CR LF. The banner that the generator writes above a class gives back the
// description in it.
QString CommentText(QStringView comment);

// The comment 'comment' with the text 'description' (lines joined by CR LF) in its own form:
// "///" or "//" lines, or one brace or parenthesis comment, its lines after the first indented
// by 'indentation', lines parted by 'lineEnd'. std::nullopt for the generator's banner, and
// where the form cannot hold the text (its closing mark in it).
std::optional<QString> CommentInItsForm(QStringView comment, const QString& description,
                                        const QString& indentation, const QString& lineEnd);
